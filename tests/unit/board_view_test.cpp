// The grid picture: every byte of the ten lines, and a flush after each.
#include "console/board_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/segment_board.hpp"
#include "stream_capture.hpp"

namespace kanji {
namespace {

using testing_support::RedirectedStreams;

// The row between two rows of points when no vertical stroke crosses it: 22 spaces, three more
// than the 19 characters of a row of points, and the expected text must match it byte for byte.
const std::string kGap(22, ' ');

// Joins the lines with a newline after each, the last one included, as draw_board ends every line
// it prints.
std::string lines(const std::vector<std::string>& ten) {
  std::string out;
  for (const std::string& line : ten) out += line + "\n";
  return out;
}

// Ten lines: the column header, then the five rows of points with a gap row after each row but the
// last.
const std::vector<std::string> kEmptyGrid = {
    "  0   1   2   3   4",
    "0 *   *   *   *   *",
    kGap,
    "1 *   *   *   *   *",
    kGap,
    "2 *   *   *   *   *",
    kGap,
    "3 *   *   *   *   *",
    kGap,
    "4 *   *   *   *   *",
};

class DrawBoard : public testing::Test {
 protected:
  // segment_board is shared global state, so each case clears it on both sides to keep one case's
  // strokes out of the next.
  void SetUp() override { clear_board(segment_board); }
  void TearDown() override { clear_board(segment_board); }

  // Marks each entry in normal form on the shared board, then captures what draw_board prints and
  // checks it was flushed after every line.
  static std::string drawn(const std::vector<Move>& entries) {
    for (const Move& entry : entries) mark_drawn(segment_board, normalize_move(entry));
    RedirectedStreams streams;
    draw_board();
    EXPECT_TRUE(testing_support::flushed_line_by_line(streams.output));
    return streams.output.bytes;
  }
};

TEST_F(DrawBoard, EmptyBoard) { EXPECT_EQ(drawn({}), lines(kEmptyGrid)); }

TEST_F(DrawBoard, HorizontalStrokeAndVerticalStrokeOnTheRightBorder) {
  std::vector<std::string> expected = kEmptyGrid;
  // Point x sits at column 2 + 4x, so the stroke from x = 1 to x = 2 puts dashes at columns 7 to
  // 9.
  expected[3] = "1 *   *---*   *   *";
  // The stroke between rows 3 and 4 at x = 4 lands in the gap row after row 3, with its bar at
  // column 18.
  expected[8] = "                  |   ";
  EXPECT_EQ(drawn({{1, 1, 2, 1}, {4, 4, 4, 3}}), lines(expected));
}

TEST_F(DrawBoard, VerticalStrokeBelowTheExampleStrokesRightEnd) {
  std::vector<std::string> expected = kEmptyGrid;
  expected[3] = "1 *   *---*   *   *";
  expected[4] = "          |           ";
  // {2,1,1,1} is given right to left and draws like {1,1,2,1} once normalized.
  EXPECT_EQ(drawn({{2, 1, 1, 1}, {2, 1, 2, 2}}), lines(expected));
}

// Five lines of four unit strokes each way: all 40 segments.
TEST_F(DrawBoard, EveryUnitSegment) {
  std::vector<Move> all;
  for (std::int32_t a = 0; a < 5; ++a) {
    for (std::int32_t b = 0; b < 4; ++b) {
      all.push_back({b, a, b + 1, a});
      all.push_back({a, b, a, b + 1});
    }
  }
  const std::string gap = "  |   |   |   |   |   ";
  EXPECT_EQ(drawn(all), lines({"  0   1   2   3   4", "0 *---*---*---*---*", gap, "1 *---*---*---*---*", gap,
                               "2 *---*---*---*---*", gap, "3 *---*---*---*---*", gap, "4 *---*---*---*---*"}));
}

TEST_F(DrawBoard, ReadsOnlyTheFortyStrokeCellsAndOnlyOnes) {
  // Cells of no stroke, and stroke cells holding other values than 1, draw nothing.
  for (std::size_t cell = 0; cell < segment_board.cells.size(); ++cell) segment_board.cells[cell] = 7;
  // With every cell at 7 the picture stays empty, and setting cells 0 and 2 to 1 leaves it empty
  // too.
  segment_board.cells[0] = 1;
  segment_board.cells[2] = 1;
  EXPECT_EQ(drawn({}), lines(kEmptyGrid));
}

}  // namespace
}  // namespace kanji
