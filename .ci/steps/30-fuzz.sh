# A bounded libFuzzer run over the whole program (ASan and UBSan on); any
# finding, timeout or leak fails the step. KANJI_DUEL_FUZZ_SECONDS sets the
# length of the run (default 90).
set -euo pipefail
source .ci/lib.sh
ensure_packages clang libclang-rt-14-dev cmake make

cmake --preset fuzz
cmake --build --preset fuzz

fuzzer=build-fuzz/kanji_duel_fuzzer
work="$PWD/build-fuzz/fuzz-run"
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"

show_findings() {
  tail -n 80 "$1"
  local artifact
  for artifact in "$work"/artifacts/*; do
    [[ -e $artifact ]] || continue
    echo "--- input ${artifact##*/} ($(wc -c <"$artifact") bytes), replay: $fuzzer $artifact"
    od -A d -c "$artifact" | head -n 40
  done
}

# Every seed game once, as a plain regression run.
if ! "$fuzzer" -artifact_prefix="$work/artifacts/" fuzz/corpus/* >"$work/seeds.log" 2>&1; then
  echo "a seed game fails:"
  show_findings "$work/seeds.log"
  exit 1
fi

# New inputs go to the scratch corpus (the first directory); the seeds are read only.
seconds=${KANJI_DUEL_FUZZ_SECONDS:-90}
if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -dict=fuzz/kanji_duel.dict -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
  "$work/corpus" fuzz/corpus >"$work/fuzz.log" 2>&1; then
  echo "the fuzzer found a fault:"
  show_findings "$work/fuzz.log"
  exit 1
fi
grep -E '^#[0-9]+' "$work/fuzz.log" | tail -n 1
grep -E '^stat::' "$work/fuzz.log"
