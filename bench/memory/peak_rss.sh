#!/usr/bin/env bash
# Peak resident memory of kanji-duel on an ordinary game and on 1 GiB of hostile input.
#
# usage: bench/memory/peak_rss.sh [PROGRAM] [RUNS]
#   PROGRAM  the game to measure (default: build/kanji-duel)
#   RUNS     runs of each input; the median is reported (default: 3)
#
# Each input is piped into the game and never stored on disk:
#   ordinary   Enter, a game of nine strokes that Player 1 wins, then n
#   token      Enter, then one token of 1 GiB of the digit 7 (tr over /dev/zero)
#   zeros      1 GiB of NUL bytes from /dev/zero, cut with head -c: one token too
# Peak RSS is "Maximum resident set size" from GNU time (/usr/bin/time -v,
# Debian package `time`). Every run must end with status 0.
set -euo pipefail

program=${1:-build/kanji-duel}
runs=${2:-3}
gib=$((1024 * 1024 * 1024))

if [[ ! -x /usr/bin/time ]]; then
  echo "needs GNU time: apt-get install time" >&2
  exit 1
fi
if [[ ! -x $program ]]; then
  echo "no program at $program: build it first (cmake -S . -B build && cmake --build build -j2)" >&2
  exit 1
fi

ordinary() {
  printf '\n1 1 2 1\n0 0 1 0\n2 1 3 1\n0 4 1 4\n2 1 2 2\n4 3 4 4\n2 2 2 3\n0 0 0 1\n2 2 3 2\nn\n'
}
token() {
  printf '\n'
  head -c "$gib" /dev/zero | tr '\0' '7'
}
zeros() {
  head -c "$gib" /dev/zero
}

report=$(mktemp)
trap 'rm -f "$report"' EXIT

# One run: prints "peak_kib seconds" of the game alone, not of the pipe's writer.
measure() {
  "$1" | /usr/bin/time -v -o "$report" "$program" >/dev/null
  local status
  status=$(awk -F': ' '/Exit status/ {print $2}' "$report")
  if [[ $status != 0 ]]; then
    echo "$1: the game exited with status $status" >&2
    exit 1
  fi
  awk -F': ' '/Maximum resident set size/ {kib = $2}
              /Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]}
              END {printf "%d %.2f\n", kib, s}' "$report"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf '%-10s %14s %14s %12s\n' input "input bytes" "peak RSS KiB" "wall s"
for input in ordinary token zeros; do
  peaks=() seconds=()
  for ((i = 0; i < runs; i++)); do
    read -r kib s < <(measure "$input")
    peaks+=("$kib") seconds+=("$s")
  done
  case $input in
    ordinary) bytes=$(ordinary | wc -c) ;;
    token) bytes=$((gib + 1)) ;;
    zeros) bytes=$gib ;;
  esac
  printf '%-10s %14s %14s %12s\n' "$input" "$bytes" \
    "$(printf '%s\n' "${peaks[@]}" | median)" "$(printf '%s\n' "${seconds[@]}" | median)"
done
echo "(median of $runs runs each; program: $program)"
