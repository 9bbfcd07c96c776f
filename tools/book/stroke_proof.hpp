// The proof of a winning stroke for Player 1 in a position of the build,
// with its thread's table, kept or not.
#pragma once

#include <atomic>
#include <cstdint>

#include "tools/book/kept_table.hpp"

namespace kanji::book_builder {

// A winning stroke for `key`, Player 1 to move, or -1 when there is none:
// the stroke an earlier proof left in the table, proved again (mostly by
// the table at once), otherwise the root search's. With a kept table the
// search is cut off at each checkpoint, the table saved with `task`, the
// subtree being built, and the search started again. Adds the nodes
// searched to `nodes`.
int prove_stroke(std::uint64_t key, std::uint64_t task, KeptTable& kept, std::atomic<std::uint64_t>& nodes);

}  // namespace kanji::book_builder
