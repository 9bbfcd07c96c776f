// The table of drawn unit segments, and the one instance the game plays on.
#pragma once

#include <array>
#include <cstdint>

#include "core/geometry.hpp"
#include "core/move_rules.hpp"

namespace kanji {

// One cell per segment_index; 1 marks a drawn unit segment, 0 an absent one.
// The board records no player and no order of play.
struct SegmentBoard {
  std::array<std::int32_t, kBoardCells> cells;
};

// The game's only board: zero at process start, kept for the whole process.
extern SegmentBoard segment_board;

// These take a legal move in normal form (validate_move gave true).
bool is_drawn(const SegmentBoard& board, const Move& move);
void mark_drawn(SegmentBoard& board, const Move& move);
void unmark_drawn(SegmentBoard& board, const Move& move);

void clear_board(SegmentBoard& board);

// A single cell by index counts as drawn when it holds exactly 1.
inline bool cell_drawn(const SegmentBoard& board, int cell) { return board.cells[static_cast<std::size_t>(cell)] == 1; }

}  // namespace kanji
