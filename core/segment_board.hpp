// The table of drawn unit segments, and the instance the line dialogue plays on.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "core/geometry.hpp"
#include "core/move_rules.hpp"

namespace kanji {

// What a cell holds: only these two values are ever stored.
inline constexpr std::int32_t kEmptyCell = 0;
inline constexpr std::int32_t kDrawnCell = 1;

// One cell per segment_index; kDrawnCell marks a drawn unit segment. The
// board records no player and no order of play.
struct SegmentBoard {
  std::array<std::int32_t, kBoardCells> cells;
};

// The line dialogue's board, which its rules screen, turn loop, drawing and
// win test share: zero at process start, kept for the whole process. A
// match (game/match.hpp) keeps a board of its own.
extern SegmentBoard segment_board;

// Whether the cell `cell` (0 to kBoardCells - 1) is drawn: it holds
// kDrawnCell. The one test of a drawn segment, for a move and for a single
// cell alike; any other value counts as not drawn.
inline bool cell_drawn(const SegmentBoard& board, int cell) {
  assert(cell >= 0 && cell < kBoardCells);
  return board.cells[static_cast<std::size_t>(cell)] == kDrawnCell;
}

// These take a legal move in normal form (validate_move gave true).
bool is_drawn(const SegmentBoard& board, const Move& move);
void mark_drawn(SegmentBoard& board, const Move& move);
void unmark_drawn(SegmentBoard& board, const Move& move);

void clear_board(SegmentBoard& board);

}  // namespace kanji
