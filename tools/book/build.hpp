// The build: the tree of positions that Player 1 meets when it follows its
// own strategy, from the empty grid (or --root), whatever Player 2 plays,
// down to kBookDeepest strokes. At each such position (Player 1 to move,
// safe) it proves a winning stroke with a large table of its own (the first
// in the engine's move order that leaves Player 2 lost), and goes on with
// every safe reply of Player 2. An unsafe reply needs nothing: Player 1
// then completes a kanji at once. Positions are taken in their smallest
// turn, so each is met once for all four turns.
//
// The empty grid's stroke is taken as the first in move order and stands
// once all of its replies are proved lost for Player 2; a reply that wins
// for Player 2 would stop the build with its stroke. Those replies are the
// threads' tasks, each taken whole by one thread with its own table.
#pragma once

#include "tools/book/options.hpp"

namespace kanji::book_builder {

// Builds the book into options.out, with the journal options.journal; 0
// when it is written. Fails (status 1) on a refuted strategy or a file
// that cannot be read or written.
int build(const Options& options);

}  // namespace kanji::book_builder
