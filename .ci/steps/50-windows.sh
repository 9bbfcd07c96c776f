#!/usr/bin/env bash
# CI: cross-compile the game for 64-bit Windows, run every test against the
# .exe under wine (output lines end in CR LF there), and pack the .zip.
set -euo pipefail
source .ci/lib.sh

ensure_packages cmake make python3 googletest g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 tmux

build=build-mingw

# A wine prefix of its own, removed at the end; wine writes nothing into $HOME.
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
unpacked=$(mktemp -d)
stop_wine() {
  wineserver -k || true
  rm -rf "$WINEPREFIX" "$unpacked"
}
trap stop_wine EXIT

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
cmake --build "$build" -j2

# Start the server and set up the prefix before any output is captured: the
# background programs that wine starts would otherwise hold on to the
# captured streams, and every test would wait for them. This comes after the
# build, which runs no wine, because the server stops after 60 s unused.
wineserver -p60
wine wineboot -i </dev/null >/dev/null 2>&1

# The statically linked .exe needs no DLL beyond those of Windows itself.
exe="$build/kanji-duel.exe"
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p')
echo "DLLs imported by $exe:" $dlls
for dll in $dlls; do
  case "${dll,,}" in
    libstdc++*|libgcc*|libwinpthread*) echo "FAIL: $exe needs $dll" >&2; exit 1 ;;
  esac
done

# Unit tests and transcripts, all through wine (the toolchain file makes it
# the build's emulator). On a loaded machine wine now and then fails to
# start a program at all (status 1, not a byte written); a test that fails
# is run once more, so that only a failure that repeats fails the step.
ctest --test-dir "$build" --output-on-failure --repeat until-pass:2

# The console's code page can only be seen with standard output a console:
# under wine a terminal is one, so the code-page test runs again in tmux,
# where it may not skip.
rc_file=$(mktemp)
tmux new-session -d -s kanji-duel-wine-console -x 120 -y 40 \
  "KANJI_DUEL_REQUIRE_CONSOLE=1 wine $build/tests/platform_test.exe --gtest_filter='ConsoleOutput.*'; echo \$? >$rc_file"
for _ in $(seq 120); do [[ -s $rc_file ]] && break; sleep 0.5; done
tmux kill-session -t kanji-duel-wine-console 2>/dev/null || true
console_status=$(cat "$rc_file"); rm -f "$rc_file"
[[ $console_status == 0 ]] || { echo "FAIL: the console code-page test in a terminal (status '${console_status}')" >&2; exit 1; }
echo "console code page: switched to UTF-8 and back in a wine console"

# A whole game with --encoding=utf-8 in that terminal: the Japanese heading
# must read correctly off the screen, as on a Windows console.
python3 tests/terminal/tmux_game.py --utf8 --emulated -- wine "$build/kanji-duel.exe" --encoding=utf-8

# The .zip, unpacked and played: the .exe in it plays the short scripted game.
(cd "$build" && cpack -G ZIP)
zip_file=$(ls "$build"/kanji-duel-*-win64.zip)
python3 -m zipfile -e "$zip_file" "$unpacked"
python3 tests/install/scripted_game.py --newline crlf -- wine "$unpacked"/kanji-duel-*-win64/kanji-duel.exe
