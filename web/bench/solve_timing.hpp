// One timed exact search, the same code for the page's module and the native
// program that it is measured against.
#pragma once

#include <cstdint>

#include "engine/solver.hpp"
#include "engine/transposition_table.hpp"

namespace kanji {

struct SolveTiming {
  Value value;
  std::uint64_t nodes;
  double ms;  // by the steady clock, the table's clearing not included
};

// Clears `table`, then solves `drawn` (a set without a completed kanji) to
// the end.
SolveTiming time_solve(std::uint64_t drawn, TranspositionTable& table);

}  // namespace kanji
