// Segment numbers, segment sets of boards, and the rotations of the grid.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/kanji_patterns.hpp"
#include "engine/rotations.hpp"
#include "engine/segments.hpp"

namespace kanji {
namespace {

// Every legal stroke in normal form, from core's rules alone.
std::vector<Move> legal_strokes() {
  // Tries, from each dot, the stroke to its right neighbour and the one below it, so each stroke
  // is met once with its smaller end first; validate_move drops those running off the grid. The
  // list runs with x outer, not in segment order.
  std::vector<Move> strokes;
  for (std::int32_t x = 0; x < kGridSize; ++x) {
    for (std::int32_t y = 0; y < kGridSize; ++y) {
      for (const Move move : {Move{x, y, x + 1, y}, Move{x, y, x, y + 1}}) {
        if (validate_move(move)) strokes.push_back(move);
      }
    }
  }
  return strokes;
}

// Together these checks make segment_of and segment_move inverse on the legal strokes: the count
// matches, each number is in range and maps back, none repeats, and the numbers fill kAllSegments.
TEST(EnginePosition, SegmentNumbersAreTheLegalStrokesOneToOne) {
  const std::vector<Move> strokes = legal_strokes();
  ASSERT_EQ(strokes.size(), static_cast<std::size_t>(kSegmentCount));
  std::uint64_t seen = 0;
  for (const Move& move : strokes) {
    const int segment = segment_of(move);
    ASSERT_GE(segment, 0);
    ASSERT_LT(segment, kSegmentCount);
    EXPECT_EQ(segment_move(segment), move);
    EXPECT_EQ(seen & segment_bit(segment), 0U) << "segment " << segment << " twice";
    seen |= segment_bit(segment);
  }
  EXPECT_EQ(seen, kAllSegments);
}

// The expected numbers fit nine per row: row y's four horizontal strokes take 9y to 9y+3, then its
// five vertical ones 9y+4 to 9y+8. So 4 3 4 4 is 27 + 4 + 4 = 35.
TEST(EnginePosition, NumbersRunRowByRow) {
  EXPECT_EQ(segment_of(Move{0, 0, 1, 0}), 0);
  EXPECT_EQ(segment_of(Move{3, 0, 4, 0}), 3);
  EXPECT_EQ(segment_of(Move{0, 0, 0, 1}), 4);
  EXPECT_EQ(segment_of(Move{4, 3, 4, 4}), 35);
  EXPECT_EQ(segment_of(Move{3, 4, 4, 4}), 39);
}

TEST(EnginePosition, DrawnSegmentsOfARandomBoard) {
  const std::vector<Move> strokes = legal_strokes();
  std::mt19937_64 random(12);
  for (int round = 0; round < 200; ++round) {
    SegmentBoard board{};
    std::uint64_t expected = 0;
    for (const Move& move : strokes) {
      // About a third of the strokes; the fixed seed gives the same 200 boards on every run.
      if (random() % 3 == 0) {
        mark_drawn(board, move);
        expected |= segment_bit(segment_of(move));
      }
    }
    ASSERT_EQ(drawn_segments(board), expected);
  }
}

// The board turned a quarter turn clockwise on screen, dot (x, y) to (4 - y, x),
// by coordinates.
SegmentBoard turned_board(const SegmentBoard& board) {
  SegmentBoard turned{};
  const std::int32_t last = kGridSize - 1;
  for (const Move& move : legal_strokes()) {
    if (!is_drawn(board, move)) continue;
    // Turning can put the larger end first: 0 0 0 1 becomes (last, 0) to (last - 1, 0), so
    // normalize_move comes before mark_drawn.
    mark_drawn(turned, normalize_move(Move{last - move.y1, move.x1, last - move.y2, move.x2}));
  }
  return turned;
}

TEST(EngineRotations, AgreeWithTurningTheBoardsCoordinates) {
  const std::vector<Move> strokes = legal_strokes();
  std::mt19937_64 random(7);
  for (int round = 0; round < 200; ++round) {
    SegmentBoard board{};
    for (const Move& move : strokes) {
      if (random() % 2 == 0) mark_drawn(board, move);
    }
    const std::uint64_t drawn = drawn_segments(board);
    // One more quarter turn each pass, so in pass `turns` the board matches rotate(drawn, turns).
    SegmentBoard turned = board;
    for (int turns = 1; turns < kTurns; ++turns) {
      turned = turned_board(turned);
      ASSERT_EQ(rotate(drawn, turns), drawn_segments(turned)) << turns << " turns of " << drawn;
      EXPECT_EQ(find_completed_kanji(turned), find_completed_kanji(board));
      EXPECT_EQ(canonical_key(drawn_segments(turned)), canonical_key(drawn));
    }
    // turned has had kTurns - 1 turns here; one more must give the board back.
    EXPECT_EQ(drawn_segments(turned_board(turned)), drawn);
    EXPECT_EQ(rotate(drawn, 0), drawn);
  }
}

TEST(EngineRotations, MirrorImageIsNotTheSameKey) {
  // 下 upright in the top-left window, and its mirror image (short stroke to the left).
  const std::vector<Move> below = {{0, 0, 1, 0}, {1, 0, 2, 0}, {1, 0, 1, 1}, {1, 1, 1, 2}, {1, 1, 2, 1}};
  std::vector<Move> mirrored = below;
  // Only the short stroke moves, from the right of the vertical at x = 1 to its left.
  mirrored.back() = Move{0, 1, 1, 1};
  SegmentBoard board{};
  SegmentBoard mirror{};
  for (const Move& move : below) mark_drawn(board, move);
  for (const Move& move : mirrored) mark_drawn(mirror, move);
  ASSERT_TRUE(find_completed_kanji(board));
  ASSERT_FALSE(find_completed_kanji(mirror));
  // Core finds no kanji in the mirror image, so canonical_key must not fold reflections together.
  EXPECT_NE(canonical_key(drawn_segments(board)), canonical_key(drawn_segments(mirror)));
}

}  // namespace
}  // namespace kanji
