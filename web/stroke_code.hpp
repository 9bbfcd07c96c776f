// A stroke as one plain number for the page: the decimal digits of its four
// coordinates, x1 y1 x2 y2, so that 1 1 2 1 is 1121.
#pragma once

#include "core/move_rules.hpp"

namespace kanji {

// What the module gives where there is no stroke.
inline constexpr int kNoStroke = -1;

// The code of a stroke whose coordinates are each 0 to 9.
constexpr int stroke_code(const Move& stroke) {
  return ((stroke.x1 * 10 + stroke.y1) * 10 + stroke.x2) * 10 + stroke.y2;
}

constexpr Move code_stroke(int code) { return Move{code / 1000, code / 100 % 10, code / 10 % 10, code % 10}; }

static_assert(stroke_code(Move{1, 1, 2, 1}) == 1121);
static_assert(code_stroke(34) == Move{0, 0, 3, 4});

}  // namespace kanji
