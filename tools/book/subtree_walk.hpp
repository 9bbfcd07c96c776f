// One thread of the build: it takes the subtrees of the task queue and
// walks each depth first, proving a winning stroke in every position of
// Player 1's strategy down to kBookDeepest strokes.
#pragma once

#include <atomic>
#include <cstdint>

#include "tools/book/clock.hpp"
#include "tools/book/journal.hpp"
#include "tools/book/kept_table.hpp"
#include "tools/book/task_queue.hpp"

namespace kanji::book_builder {

// A position where Player 1 has no winning stroke, once one is found: the
// build then stops.
struct Refuted {
  std::atomic<bool> found{false};
  std::uint64_t position = 0;
};

// What the build's threads share.
struct SharedBuild {
  Facts& facts;
  TaskQueue& tasks;
  Refuted& refuted;
  std::atomic<std::uint64_t>& nodes;
  Clock::time_point start;
};

// Builds the subtrees of the tasks it takes, depth first, with one table
// that keeps what it proved from one position to the next: the first
// search of a task proves its whole subtree, and the later ones mostly
// find their values there. With a kept table, the subtree it was building
// when the last run stopped comes first.
void build_subtrees(SharedBuild& shared, KeptTable& kept);

}  // namespace kanji::book_builder
