// One timed exact search from a cleared table.
#include "web/bench/solve_timing.hpp"

#include <chrono>

namespace kanji {

SolveTiming time_solve(std::uint64_t drawn, TranspositionTable& table) {
  table.clear();
  SolveStats stats;
  const auto start = std::chrono::steady_clock::now();
  const Value value = solve(drawn, table, SearchLimits{}, stats);
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return {value, stats.nodes, spent.count()};
}

}  // namespace kanji
