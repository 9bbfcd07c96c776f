// Operations on the segment table.
#include "core/segment_board.hpp"

namespace kanji {

SegmentBoard segment_board{};

namespace {
std::size_t cell_of_move(const Move& move) { return static_cast<std::size_t>(segment_index(move)); }
}  // namespace

bool is_drawn(const SegmentBoard& board, const Move& move) { return board.cells[cell_of_move(move)] != 0; }

void mark_drawn(SegmentBoard& board, const Move& move) { board.cells[cell_of_move(move)] = 1; }

void unmark_drawn(SegmentBoard& board, const Move& move) { board.cells[cell_of_move(move)] = 0; }

void clear_board(SegmentBoard& board) { board.cells.fill(0); }

}  // namespace kanji
