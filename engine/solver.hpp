// The exact win/loss search for the player to move, bounded by a deadline.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/transposition_table.hpp"

namespace kanji {

// The value of a position for the player to move: win and loss are proved;
// unknown means the search ran out of time first.
enum class Value { win, loss, unknown };

struct SolveStats {
  std::uint64_t nodes = 0;  // positions searched, table hits included
};

// The search looks at the clock once every this many nodes.
inline constexpr std::uint64_t kNodesPerClockCheck = 4096;

// The value for the player to move of a position without a completed kanji.
// An unsafe position is a win at once. In a safe one the players in effect
// take turns drawing safe strokes, and the player left without one loses:
// the search tries only safe strokes, in the order of order_strokes. It
// stores every value it proves in `table` and nothing when cut off.
// `stats.nodes` keeps counting across calls; the clock is read on entry and
// then whenever it reaches a multiple of kNodesPerClockCheck.
Value solve(std::uint64_t drawn, TranspositionTable& table, std::chrono::steady_clock::time_point deadline,
            SolveStats& stats);

}  // namespace kanji
