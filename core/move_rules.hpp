// A stroke as entered, its normal form, and the rule that makes it legal.
#pragma once

#include <cstdint>

#include "core/geometry.hpp"

namespace kanji {

// The four numbers of one entered stroke, in entry order: x and y of one
// end point, then x and y of the other. Any 32-bit value may appear here.
struct Move {
  std::int32_t x1;
  std::int32_t y1;
  std::int32_t x2;
  std::int32_t y2;
};

constexpr bool operator==(const Move& a, const Move& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Orders the x pair and the y pair each by itself, so that x1 <= x2 and
// y1 <= y2. For a straight stroke this puts its left or upper end first.
constexpr Move normalize_move(const Move& move) {
  const bool swap_x = move.x1 > move.x2;
  const bool swap_y = move.y1 > move.y2;
  return Move{swap_x ? move.x2 : move.x1, swap_y ? move.y2 : move.y1, swap_x ? move.x1 : move.x2,
              swap_y ? move.y1 : move.y2};
}

constexpr bool on_grid(std::int32_t coordinate) { return coordinate >= 0 && coordinate < kGridSize; }

// Why a normalised move is no legal stroke: a coordinate off the grid, or
// two dots that are not neighbours (a diagonal, length zero, or longer than
// one unit). The dialogue answers both with one message; other callers may
// tell them apart.
enum class MoveFault { none, off_grid, not_neighbours };

// The differences are taken only once every coordinate is known to be on
// the grid, so extreme 32-bit values cannot overflow.
constexpr MoveFault move_fault(const Move& move) {
  if (!on_grid(move.x1) || !on_grid(move.y1) || !on_grid(move.x2) || !on_grid(move.y2)) return MoveFault::off_grid;
  const bool vertical_step = move.x1 == move.x2 && move.y2 - move.y1 == 1;
  const bool horizontal_step = move.y1 == move.y2 && move.x2 - move.x1 == 1;
  return vertical_step || horizontal_step ? MoveFault::none : MoveFault::not_neighbours;
}

// A yes or no on a move already in normal form (normalize_move first): true
// for a unit step between neighbouring dots. move_fault above says why not.
constexpr bool validate_move(const Move& move) { return move_fault(move) == MoveFault::none; }

// The board cell of a legal move in normal form, 0 to kBoardCells - 1.
constexpr int segment_index(const Move& move) { return cell_of(move.x1, move.y1, move.x2, move.y2); }

}  // namespace kanji
