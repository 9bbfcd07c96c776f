#!/usr/bin/env bash
# CI: memcheck on the dynamically linked game as the .deb holds it (built by
# 60-package.sh in build-deb/, or here): 20,000 refused strokes written to
# /dev/full, which must stop at the first failed write with its message and
# status 1, and the same input played to the end into /dev/null. Any invalid
# read or write, use of an uninitialised value or bad free fails the step.
set -euo pipefail
source .ci/lib.sh
ensure_packages g++ cmake make valgrind python3 libncurses-dev

build=build-deb
if [[ ! -x $build/kanji-duel ]]; then
  cmake -S . -B "$build" -DKANJI_DUEL_BUILD_TESTS=OFF
  cmake --build "$build" -j2
fi
game=$build/kanji-duel
[[ $(readelf -d "$game") == *NEEDED* ]] || { echo "FAIL: $game is not dynamically linked" >&2; exit 1; }

input=$(mktemp)
log=$(mktemp)
trap 'rm -f "$input" "$log"' EXIT
{ echo; printf '9 9 9 9\n%.0s' $(seq 20000); } >"$input"
memcheck=(valgrind --tool=memcheck --error-exitcode=99 --track-origins=yes --log-file="$log")

status=0
"${memcheck[@]}" "$game" <"$input" >/dev/full 2>"$log.stderr" || status=$?
cat "$log"
expected='kanji-duel: error writing standard output: No space left on device'
[[ $status == 1 ]] || { echo "FAIL: exit status $status on /dev/full, expected 1" >&2; exit 1; }
[[ $(cat "$log.stderr") == "$expected" ]] || { echo "FAIL: standard error: $(cat "$log.stderr")" >&2; exit 1; }
rm -f "$log.stderr"

status=0
"${memcheck[@]}" "$game" <"$input" >/dev/null || status=$?
cat "$log"
[[ $status == 0 ]] || { echo "FAIL: exit status $status playing into /dev/null, expected 0" >&2; exit 1; }
echo "memcheck: no error in either run"
