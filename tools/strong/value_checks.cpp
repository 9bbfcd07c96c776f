// A plain negamax over safe strokes, and the engine's solver under a node limit.
#include "tools/strong/value_checks.hpp"

#include "engine/safety.hpp"

namespace kanji::strong {

bool plain_value(std::uint64_t set) {
  for (std::uint64_t rest = safe_strokes(set); rest != 0; rest &= rest - 1) {
    if (!plain_value(set | (rest & (~rest + 1)))) return true;
  }
  return false;
}

Value solver_value(std::uint64_t set, TranspositionTable& table, std::uint64_t node_limit) {
  SolveStats stats;
  SearchLimits limits;
  limits.node_limit = node_limit;
  return solve(set, table, limits, stats);
}

}  // namespace kanji::strong
