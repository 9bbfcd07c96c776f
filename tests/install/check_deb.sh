#!/usr/bin/env bash
# Checks a kanji-duel .deb: lintian finds no error and no warning in it; its
# control fields; then, unpacked into a temporary root, the installed game (a
# short scripted game, byte for byte; dynamically linked, with the C library
# the only shared library it needs) and its manual page (renders without a
# warning).
#
# usage: tests/install/check_deb.sh PATH/kanji-duel_VERSION_ARCH.deb
# Needs dpkg-deb, python3, groff, lintian and binutils (Debian: dpkg,
# python3, groff-base, lintian, binutils).
set -euo pipefail
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Informational and pedantic tags are shown but pass: see docs/robustness.md.
lintian --pedantic --display-info --fail-on error,warning "$deb" || fail "lintian reports an error or a warning"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == kanji-duel ]] || fail "Package is '$(field Package)'"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)'"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$(field Architecture)'"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is not 'Name <address>': '$(field Maintainer)'"
[[ -n $(field Description) ]] || fail "Description is empty"

dpkg-deb --extract "$deb" "$root"
game=$root/usr/games/kanji-duel
page_gz=$root/usr/share/man/man6/kanji-duel.6.gz
doc=$root/usr/share/doc/kanji-duel
listing=$(cd "$root" && find . -type f | sort)
expected_files='./usr/games/kanji-duel
./usr/share/doc/kanji-duel/changelog.gz
./usr/share/doc/kanji-duel/copyright
./usr/share/man/man6/kanji-duel.6.gz'
[[ $listing == "$expected_files" ]] || fail "unexpected files in the package:"$'\n'"$listing"

# The game is linked dynamically against the C library (and its loader),
# with the C++ runtime linked in, and the package depends on the C library's package.
if [[ -f $game ]]; then
  needed=$(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  [[ $needed == *libc.so.6* ]] || fail "the game is not linked against the shared C library: '$needed'"
  [[ $needed != *libstdc++* && $needed != *libgcc_s* ]] || fail "the game needs the shared C++ runtime: '$needed'"
  [[ $(field Depends) == *libc6* ]] || fail "Depends lacks libc6: '$(field Depends)'"
fi
if [[ -f $doc/copyright ]]; then
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
    fail "the copyright file is not in the machine-readable format"
  grep -qx 'License: Expat' "$doc/copyright" || fail "the copyright file names no MIT (Expat) licence"
fi
page=$root/kanji-duel.6
if [[ -f $page_gz ]]; then
  gzip -dc "$page_gz" >"$page"
fi

if [[ -x $game ]]; then
  python3 "$here/scripted_game.py" --newline lf -- "$game" || fail "the installed game"
else
  fail "$game is missing or not executable"
fi

if [[ -f $page ]]; then
  warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed on the page"
  [[ -z $warnings ]] || fail "groff warns about the page:"$'\n'"$warnings"
  # The page names itself and has the sections a reader looks for.
  text=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null)
  for heading in NAME SYNOPSIS DESCRIPTION "ENTERING STROKES" "WINNING SHAPES" "EXIT STATUS" "THE RULES SCREEN"; do
    grep -qx "$heading" <<<"$text" || fail "the page has no section $heading"
  done
  grep -q '^KANJI-DUEL(6)' <<<"$text" || fail "the page is not kanji-duel(6)"
else
  fail "$page is missing"
fi

if ((failures)); then
  echo "$failures check(s) failed for $deb" >&2
  exit 1
fi
echo "ok: $deb"
