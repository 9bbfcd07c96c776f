# The whole test suite again, every target built with AddressSanitizer and
# UndefinedBehaviorSanitizer; any finding fails the step.
set -euo pipefail
source .ci/lib.sh
ensure_packages g++ cmake make libgtest-dev python3 tmux libncurses-dev locales

cmake --preset asan
cmake --build --preset asan

# AddressSanitizer's reports go to files as well as failing the program, so
# that a finding in a test that hides the program's standard error (the
# transcripts) is shown here. (g++'s UndefinedBehaviorSanitizer writes to
# standard error whatever log_path says; its findings fail the test all the
# same, since the build stops at the first one.)
logs="$PWD/build-asan/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="log_path=$logs/asan"
export UBSAN_OPTIONS="log_path=$logs/ubsan"
export KANJI_DUEL_REQUIRE_TMUX=1

status=0
ctest --preset asan || status=$?

shopt -s nullglob
reports=("$logs"/*)
if ((${#reports[@]})); then
  for report in "${reports[@]}"; do
    echo "--- ${report##*/}"
    cat "$report"
  done
  echo "sanitizer findings: ${#reports[@]} report(s)"
  exit 1
fi
exit "$status"
