# Static checks: every tracked C++ file is formatted with .clang-format, and
# clang-tidy (checks in .clang-tidy) finds nothing in the sources and headers of
# core/, engine/, game/, io/, tui/, console/, app/ and tools/.
set -euo pipefail
source .ci/lib.sh
ensure_packages clang-format clang-tidy g++ cmake make libgtest-dev python3 libncurses-dev

mapfile -t cxx_files < <(git ls-files '*.cpp' '*.hpp' '*.h' '*.cc')
clang-format --dry-run -Werror "${cxx_files[@]}"
echo "clang-format: ${#cxx_files[@]} files formatted"

# The compile commands of the warnings-as-errors build give clang-tidy the
# project's own flags.
cmake --preset ci >/dev/null
# The Windows side of the platform interface needs the Windows headers: the
# mingw build compiles it, and the full screen's stand-in, with every warning
# as an error (50-windows.sh).
# The stand-in for builds without curses is not in a build that has curses.
mapfile -t sources < <(git ls-files 'core/*.cpp' 'engine/*.cpp' 'game/*.cpp' 'io/*.cpp' 'tui/*.cpp' 'console/*.cpp' 'app/*.cpp' 'tools/*.cpp' \
  ':!io/platform_windows.cpp' ':!tui/full_screen_unavailable.cpp')
clang-tidy -p build-ci --quiet "${sources[@]}" 2> >(grep -v 'warnings generated' >&2)
echo "clang-tidy: ${#sources[@]} sources clean"
