// Reading whole levels of the pass's table back, and listing their lost sets for the shipped file.
#pragma once

#include <string>

#include "engine/known_values.hpp"
#include "tools/strong/level_values.hpp"
#include "tools/strong/safe_set_index.hpp"

namespace kanji::strong {

// Every chunk of `layout`'s size from the pass directory `dir` into
// `values`; false with `error` set when one is missing or damaged.
bool read_level(const std::string& dir, const SizeLayout& layout, ValueBits& values, std::string& error);

// The lost sets of the level that are the smallest of their four turns, as
// sorted colex ranks (known_values.hpp).
LostSets lost_canonical_sets(const SafeSetIndex& index, const SizeLayout& layout, const ValueBits& values);

// The value in the level of a safe set of its size: true when the player
// to move wins.
bool table_value(const SizeLayout& layout, const ValueBits& values, std::uint64_t set);

}  // namespace kanji::strong
