// Operations on the segment table.
#include "core/segment_board.hpp"

namespace kanji {

// A namespace-scope object with empty braces, so every cell starts as kEmptyCell before any code
// runs.
SegmentBoard segment_board{};

namespace {

std::size_t cell_of_move(const Move& move) {
  // Only debug builds make this check; release builds index the cell with whatever segment_index
  // returns.
  assert(validate_move(move) && normalize_move(move) == move);
  return static_cast<std::size_t>(segment_index(move));
}

}  // namespace

bool is_drawn(const SegmentBoard& board, const Move& move) {
  return cell_drawn(board, static_cast<int>(cell_of_move(move)));
}

void mark_drawn(SegmentBoard& board, const Move& move) { board.cells[cell_of_move(move)] = kDrawnCell; }

void unmark_drawn(SegmentBoard& board, const Move& move) { board.cells[cell_of_move(move)] = kEmptyCell; }

void clear_board(SegmentBoard& board) { board.cells.fill(kEmptyCell); }

}  // namespace kanji
