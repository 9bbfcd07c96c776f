// The winning patterns and the win test over the whole board.
#include "core/kanji_patterns.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kanji {
namespace {

// Copies only the first segment_count offsets, since the offsets array can be longer than the
// pattern, and sorts them so that comparisons ignore listing order and std::includes below gets
// the sorted ranges it requires.
std::vector<int> sorted_offsets(const KanjiPattern& pattern) {
  std::vector<int> offsets(pattern.offsets.begin(), pattern.offsets.begin() + pattern.segment_count);
  std::sort(offsets.begin(), offsets.end());
  return offsets;
}

// Checks each pattern's name by position, which also fixes the order of kKnownPatterns, and checks
// its offsets as a sorted set.
TEST(KanjiPatterns, OffsetsAndOrderAreTheListedOnes) {
  struct Listed {
    const char* name;
    std::vector<int> offsets;
  };
  // Each listed offset set is written in ascending order to match what sorted_offsets returns.
  const Listed listed[kKanjiPatternCount] = {
      {"Mountain0", {27, 57, 131, 157, 187, 287}}, {"Mountain90", {1, 5, 27, 31, 57, 161}},
      {"Mountain180", {1, 5, 131, 135, 157, 261}}, {"Mountain270", {31, 135, 161, 187, 261, 287}},
      {"Below0", {5, 131, 135, 157, 161}},         {"Below90", {31, 157, 161, 261, 287}},
      {"Below180", {31, 57, 131, 157, 187}},       {"Below270", {1, 27, 31, 131, 161}},
  };
  for (int i = 0; i < kKanjiPatternCount; ++i) {
    const KanjiPattern& pattern = kKanjiPatterns[static_cast<std::size_t>(i)];
    EXPECT_EQ(pattern.name, listed[i].name);
    EXPECT_EQ(sorted_offsets(pattern), listed[i].offsets) << pattern.name;
  }
}

TEST(KanjiPatterns, WindowBasesRunOverXThenY) {
  // The bases fit 26 * x + 130 * y for window x and y in 0..2, with x varying fastest; for
  // example, window (2, 1) gives 52 + 130 = 182.
  const std::array<int, kWindowCount> expected = {0, 26, 52, 130, 156, 182, 260, 286, 312};
  EXPECT_EQ(kWindowBases, expected);
}

TEST(KanjiPatterns, NoPatternContainsAnother) {
  for (const KanjiPattern& a : kKanjiPatterns) {
    for (const KanjiPattern& b : kKanjiPatterns) {
      // Skips the pair of a pattern with itself, because every set includes itself and that pair
      // would always fail.
      if (&a == &b) continue;
      const std::vector<int> oa = sorted_offsets(a);
      const std::vector<int> ob = sorted_offsets(b);
      // Fails when every offset of b also appears in a, that is, when a's segments cover b's.
      EXPECT_FALSE(std::includes(oa.begin(), oa.end(), ob.begin(), ob.end())) << a.name << " holds " << b.name;
    }
  }
}

// A stroke as entered: x1 y1 x2 y2.
using Entry = Move;

// Normalizes each entry before marking it, so a stroke may be given in either direction. An entry
// that fails validation fails the test but is still marked.
SegmentBoard board_with(const std::vector<Entry>& entries) {
  SegmentBoard board{};
  for (const Entry& entry : entries) {
    const Move move = normalize_move(entry);
    EXPECT_TRUE(validate_move(move));
    mark_drawn(board, move);
  }
  return board;
}

// Every pattern in a corner window and in the centre: complete with all its
// segments, and not complete with any one of them missing.
TEST(FindCompletedKanji, EveryPatternInCornersAndCentreNeedsEverySegment) {
  // The four corner windows and the centre window of the 3 by 3 window grid; each origin shifts a
  // pattern's relative segments, with a and c adding to x and b and d to y.
  const std::int32_t origins[][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {1, 1}};
  for (const KanjiPattern& pattern : kKanjiPatterns) {
    for (const auto& origin : origins) {
      SCOPED_TRACE(testing::Message() << pattern.name << " at (" << origin[0] << ", " << origin[1] << ")");
      std::vector<Entry> entries;
      for (int i = 0; i < pattern.segment_count; ++i) {
        const RelativeSegment& s = pattern.segments[static_cast<std::size_t>(i)];
        entries.push_back({origin[0] + s.a, origin[1] + s.b, origin[0] + s.c, origin[1] + s.d});
      }
      EXPECT_TRUE(find_completed_kanji(board_with(entries)));
      // Drops each segment in turn. The shortened board must complete no pattern at all, not just
      // this one.
      for (std::size_t missing = 0; missing < entries.size(); ++missing) {
        std::vector<Entry> short_one = entries;
        short_one.erase(short_one.begin() + static_cast<std::ptrdiff_t>(missing));
        EXPECT_FALSE(find_completed_kanji(board_with(short_one))) << "without segment " << missing;
      }
    }
  }
}

TEST(FindCompletedKanji, ShapesDrawnStrokeByStroke) {
  struct Shape {
    const char* about;
    std::vector<Entry> entries;
    bool complete;
  };
  // Besides exact patterns, the list holds near misses that must not count: an unfinished shape, a
  // mirror image and a shape drawn at double scale. It also holds a pattern with extra strokes
  // around it, which must still count.
  const Shape shapes[] = {
      {"empty board", {}, false},
      {"Mountain0 in the top-left window",
       {{0, 1, 0, 2}, {0, 2, 1, 2}, {1, 0, 1, 1}, {1, 1, 1, 2}, {1, 2, 2, 2}, {2, 1, 2, 2}},
       true},
      {"Below270 in the bottom-left window",
       {{0, 2, 0, 3}, {0, 3, 0, 4}, {0, 3, 1, 3}, {1, 2, 1, 3}, {1, 3, 2, 3}},
       true},
      {"Below90 in the top-right window", {{2, 1, 3, 1}, {3, 1, 3, 2}, {3, 1, 4, 1}, {4, 0, 4, 1}, {4, 1, 4, 2}}, true},
      {"Below0 in the bottom-right window",
       {{2, 2, 3, 2}, {3, 2, 4, 2}, {3, 2, 3, 3}, {3, 3, 3, 4}, {3, 3, 4, 3}},
       true},
      {"Mountain270 in the bottom-right window, as on the rules screen",
       {{3, 2, 4, 2}, {2, 3, 3, 3}, {3, 3, 4, 3}, {3, 4, 4, 4}, {4, 2, 4, 3}, {4, 3, 4, 4}},
       true},
      {"Mountain0 in window (1, 1) before its last stroke",
       {{1, 2, 1, 3}, {1, 3, 2, 3}, {2, 2, 2, 3}, {2, 3, 3, 3}, {3, 2, 3, 3}},
       false},
      {"Mountain0 in window (1, 1) completed by the upper half of its long stroke",
       {{1, 2, 1, 3}, {1, 3, 2, 3}, {2, 2, 2, 3}, {2, 3, 3, 3}, {3, 2, 3, 3}, {2, 1, 2, 2}},
       true},
      {"mirrored Below0: short stroke to the left",
       {{1, 1, 2, 1}, {2, 1, 3, 1}, {2, 1, 2, 2}, {2, 2, 2, 3}, {1, 2, 2, 2}},
       false},
      {"Mountain0 at twice the size over the whole grid",
       {{0, 4, 1, 4},
        {1, 4, 2, 4},
        {2, 4, 3, 4},
        {3, 4, 4, 4},
        {2, 0, 2, 1},
        {2, 1, 2, 2},
        {2, 2, 2, 3},
        {2, 3, 2, 4},
        {0, 2, 0, 3},
        {0, 3, 0, 4},
        {4, 2, 4, 3},
        {4, 3, 4, 4}},
       false},
      {"Below0 with strokes all around it and inside its window",
       {{2, 2, 3, 2},
        {3, 2, 4, 2},
        {3, 2, 3, 3},
        {3, 3, 3, 4},
        {3, 3, 4, 3},
        {2, 3, 2, 4},
        {2, 4, 3, 4},
        {0, 0, 1, 0},
        {2, 2, 2, 3},
        {1, 2, 2, 2}},
       true},
  };
  // Each shape is checked on a fresh board built only from its own entries.
  for (const Shape& shape : shapes) {
    EXPECT_EQ(find_completed_kanji(board_with(shape.entries)), shape.complete) << shape.about;
  }
}

// One stroke can complete two patterns at once, and the result is still a single true.
TEST(FindCompletedKanji, OneStrokeCompletingTwoShapesIsOneWin) {
  // Mountain0 in window (0, 0) and Mountain180 in window (0, 2) share the bar
  // (0, 2)-(2, 2); the stroke 0 2 1 2 completes both.
  SegmentBoard board = board_with({{1, 2, 2, 2},
                                   {0, 1, 0, 2},
                                   {1, 0, 1, 1},
                                   {1, 1, 1, 2},
                                   {2, 1, 2, 2},
                                   {0, 2, 0, 3},
                                   {1, 2, 1, 3},
                                   {2, 2, 2, 3},
                                   {1, 3, 1, 4}});
  // With the shared stroke missing, neither pattern is complete, so the later true comes from that
  // one stroke.
  EXPECT_FALSE(find_completed_kanji(board));
  mark_drawn(board, normalize_move({0, 2, 1, 2}));
  EXPECT_TRUE(find_completed_kanji(board));
}

TEST(FindCompletedKanji, ReadsOnlyCellsHoldingOne) {
  // A cell that is not exactly 1 does not count as drawn.
  SegmentBoard board = board_with({{0, 1, 0, 2}, {0, 2, 1, 2}, {1, 0, 1, 1}, {1, 1, 1, 2}, {1, 2, 2, 2}, {2, 1, 2, 2}});
  const SegmentBoard before = board;
  EXPECT_TRUE(find_completed_kanji(board));
  // Comparing against the copy shows that the search leaves the cells unchanged.
  EXPECT_EQ(board.cells, before.cells);
  // Segment (1, 0)-(1, 1) belongs to the Mountain0 drawn above. Setting its cell to 2 breaks the
  // win, so only the value 1 counts as drawn.
  board.cells[static_cast<std::size_t>(segment_index({1, 0, 1, 1}))] = 2;
  EXPECT_FALSE(find_completed_kanji(board));
}

}  // namespace
}  // namespace kanji
