#!/usr/bin/env bash
# Checks a kanji-duel .deb: its control fields, then, unpacked into a
# temporary root, the installed game (a short scripted game, byte for byte)
# and its manual page (renders without a warning).
#
# usage: tests/install/check_deb.sh PATH/kanji-duel_VERSION_ARCH.deb
# Needs dpkg-deb, python3 and groff (Debian: dpkg, python3, groff-base).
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

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == kanji-duel ]] || fail "Package is '$(field Package)'"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)'"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture is '$(field Architecture)'"
[[ -n $(field Maintainer) && -n $(field Description) ]] || fail "Maintainer or Description is empty"

dpkg-deb --extract "$deb" "$root"
game=$root/usr/games/kanji-duel
page=$root/usr/share/man/man6/kanji-duel.6
listing=$(cd "$root" && find . -type f | sort)
[[ $listing == $'./usr/games/kanji-duel\n./usr/share/man/man6/kanji-duel.6' ]] ||
  fail "unexpected files in the package:"$'\n'"$listing"

# A dynamically linked game must depend on the C library's package; a static
# one needs nothing.
if [[ -f $game ]] && readelf -d "$game" | grep -q NEEDED; then
  [[ $(field Depends) == *libc6* ]] || fail "Depends lacks libc6: '$(field Depends)'"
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
