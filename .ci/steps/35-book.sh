# The opening book, re-proved in part: a random sample of the book's strokes,
# each checked as `kanji_duel_book_builder check` does (every safe reply of
# Player 2 leads to a stroke of the book or to a position the solver proves
# within the book's leaf budget; one that takes longer is listed as slow,
# and fails the step only when it is not a proved win). The seed is printed,
# so a failure can be run again; KANJI_DUEL_BOOK_SAMPLE sets the size of
# the sample.
set -euo pipefail
source .ci/lib.sh
ensure_packages g++ cmake make

cmake -S . -B build-book -DCMAKE_BUILD_TYPE=Release -DKANJI_DUEL_BUILD_TESTS=OFF >/dev/null
cmake --build build-book -j2 --target kanji_duel_book_builder
seed=${KANJI_DUEL_BOOK_SEED:-$(date +%s)}
echo "sample seed: $seed"
build-book/tools/kanji_duel_book_builder check --book engine/opening_book.bin \
  --sample "${KANJI_DUEL_BOOK_SAMPLE:-300}" --seed "$seed" --threads 2
