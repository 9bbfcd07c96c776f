#!/usr/bin/env bash
# Games of the computer against itself at the hard level with the default
# thinking time, as a player starts them: kanji-duel --computer=both
# --level=hard --seed=N for N = 1 to COUNT (default 200), two at a time.
# Prints how many Player 1 won; exits 1 when Player 1 lost any.
#
# usage: bench/first_player_games.sh GAME [COUNT]
set -euo pipefail
game=${1:?usage: $0 GAME [COUNT]}
count=${2:-200}
results=$(mktemp)
trap 'rm -f "$results"' EXIT
start=$(date +%s)
seq 1 "$count" | xargs -P 2 -I{} sh -c '"$1" --computer=both --level=hard --seed="$2" </dev/null | tail -n 1 | sed "s/^/$2 /"' _ "$game" {} >"$results"
wins=$(grep -c ' Player1 Win!$' "$results" || true)
echo "Player 1 won $wins of $count games ($(($(date +%s) - start)) s, two at a time)"
grep -v ' Player1 Win!$' "$results" | sed 's/^/not won by Player 1: seed /' || true
[[ $wins == "$count" ]]
