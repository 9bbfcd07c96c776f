#!/usr/bin/env bash
# CI: the benchmarks build without warnings, and the checks of bench/run --quick hold.
#
# bench/run exits 1 when the game or one of its start-up options writes other
# bytes than the game, makes other than one write per line, or reads its input
# without a buffer. Its timings here come from few rounds on a small input and
# fail nothing.
set -euo pipefail
source .ci/lib.sh

ensure_packages g++ cmake make python3 libbenchmark-dev valgrind strace libncurses-dev

bench/run --quick --build build-bench-quick
