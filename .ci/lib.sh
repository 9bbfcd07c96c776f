# Shared by the CI scripts: install Debian packages that this machine lacks.
export DEBIAN_FRONTEND=noninteractive
_apt_updated=0
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    if ((!_apt_updated)); then apt-get -o DPkg::Lock::Timeout=600 update -qq; _apt_updated=1; fi
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" </dev/null
  fi
}
