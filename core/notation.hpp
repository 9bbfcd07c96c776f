// The game's notation: four numbers for a stroke, read the way players type them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/move_rules.hpp"

namespace kanji {

// The value of a word that is not a number or does not fit in 32 bits. It
// lies off the grid, so a stroke holding it is always refused.
inline constexpr std::int32_t kInvalidCoordinate = 99;

// True when the word begins with a number: an optional sign, then a digit.
bool begins_with_number(std::string_view word);

// An optional sign, then the longest run of decimal digits; the rest of the
// word is ignored. kInvalidCoordinate when no digit follows the sign or the
// number does not fit in a signed 32-bit integer.
std::int32_t to_coordinate(std::string_view word);

// The stroke as four numbers, as a player types it: "1 1 2 1".
std::string move_text(const Move& move);

}  // namespace kanji
