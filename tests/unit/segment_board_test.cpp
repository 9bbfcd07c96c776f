// The segment table: marking, unmarking and clearing cells.
#include "core/segment_board.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace kanji {
namespace {

int drawn_cells(const SegmentBoard& board) {
  return static_cast<int>(std::count_if(board.cells.begin(), board.cells.end(), [](std::int32_t c) { return c != 0; }));
}

// Runs first in this program: the game's board starts with every cell 0.
TEST(SegmentBoard, TheGamesBoardStartsEmpty) { EXPECT_EQ(drawn_cells(segment_board), 0); }

TEST(SegmentBoard, MarkSetsOnlyTheStrokesCellToOne) {
  SegmentBoard board{};
  mark_drawn(board, normalize_move({2, 1, 1, 1}));
  EXPECT_EQ(board.cells[161], 1);
  EXPECT_EQ(drawn_cells(board), 1);
  // Either entry order of the stroke finds it drawn.
  EXPECT_TRUE(is_drawn(board, normalize_move({1, 1, 2, 1})));
  EXPECT_FALSE(is_drawn(board, normalize_move({1, 1, 1, 2})));
  EXPECT_TRUE(cell_drawn(board, 161));
}

TEST(SegmentBoard, UnmarkSetsTheCellBackToZero) {
  SegmentBoard board{};
  mark_drawn(board, {4, 3, 4, 4});
  mark_drawn(board, {0, 0, 0, 1});
  unmark_drawn(board, {4, 3, 4, 4});
  EXPECT_EQ(board.cells[599], 0);
  EXPECT_EQ(board.cells[1], 1);
}

TEST(SegmentBoard, ClearMakesEveryStrokeFreeAgain) {
  SegmentBoard board{};
  for (std::int32_t x = 0; x < kGridSize - 1; ++x) {
    for (std::int32_t y = 0; y < kGridSize; ++y) mark_drawn(board, {x, y, x + 1, y});
  }
  EXPECT_EQ(drawn_cells(board), 20);
  clear_board(board);
  EXPECT_EQ(drawn_cells(board), 0);
  EXPECT_FALSE(is_drawn(board, {1, 1, 2, 1}));
}

}  // namespace
}  // namespace kanji
