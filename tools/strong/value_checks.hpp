// Independent values to check the pass against: a plain recursion and the engine's solver.
#pragma once

#include <cstdint>

#include "engine/solver.hpp"

namespace kanji::strong {

// The mover's value of a safe set by trying every safe stroke, with no table
// and no shortcut: for sets with few strokes left.
bool plain_value(std::uint64_t set);

// The engine's value of a safe set, or Value::unknown past `node_limit` nodes.
Value solver_value(std::uint64_t set, TranspositionTable& table, std::uint64_t node_limit);

}  // namespace kanji::strong
