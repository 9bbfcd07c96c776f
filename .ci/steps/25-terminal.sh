# The game in a real terminal: the tmux test of the ordinary build, which the
# first test run skips on a machine that had no tmux yet.
set -euo pipefail
source .ci/lib.sh
ensure_packages g++ cmake make libgtest-dev python3 tmux libncurses-dev locales

cmake -S . -B build
cmake --build build -j2
KANJI_DUEL_REQUIRE_TMUX=1 ctest --test-dir build -R '^terminal_' --output-on-failure --no-tests=error
