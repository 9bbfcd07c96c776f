// Strokes: their normal form, their cell, and which of them are legal.
#include "core/move_rules.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

namespace kanji {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct LegalEntry {
  Move entered;
  Move normal;
  int cell;
};

TEST(MoveRules, LegalEntriesNormaliseToTheirCell) {
  const LegalEntry cases[] = {
      {{1, 1, 2, 1}, {1, 1, 2, 1}, 161},  // already in normal form
      {{2, 1, 1, 1}, {1, 1, 2, 1}, 161},  // the same stroke, right end first
      {{4, 4, 4, 3}, {4, 3, 4, 4}, 599},  // highest cell a stroke reaches
      {{0, 1, 0, 0}, {0, 0, 0, 1}, 1},    // lowest cell a stroke reaches
      {{1, 0, 0, 0}, {0, 0, 1, 0}, 5},   {{4, 4, 3, 4}, {3, 4, 4, 4}, 499}, {{3, 1, 4, 1}, {3, 1, 4, 1}, 421},
  };
  for (const LegalEntry& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entered.x1 << ' ' << c.entered.y1 << ' ' << c.entered.x2 << ' '
                                    << c.entered.y2);
    const Move normal = normalize_move(c.entered);
    EXPECT_EQ(normal, c.normal);
    EXPECT_TRUE(validate_move(normal));
    EXPECT_EQ(segment_index(normal), c.cell);
  }
}

TEST(MoveRules, IllegalEntriesAreRefused) {
  const Move cases[] = {
      {4, 0, 5, 0},
      {5, 0, 4, 0},
      {-1, 0, 0, 0},
      {0, -1, 0, 0},  // off the grid
      {99, 1, 2, 1},
      {1, 1, 2, 99},  // a token that was no number
      {2, 2, 2, 2},
      {1, 1, 1, 1},  // length zero
      {0, 0, 2, 0},
      {0, 0, 0, 4},
      {4, 2, 4, 0},  // longer than one unit
      {1, 2, 2, 1},
      {0, 0, 1, 1},
      {3, 3, 2, 4},  // diagonals
      {kMin, 0, 0, 0},
      {kMax, 0, kMax, 1},
      {0, kMin, 0, kMax},  // 32-bit extremes
      {kMax, kMax, kMin, kMin},
      {kMin, kMin, kMin, kMin + 1},
      {kMax - 1, 0, kMax, 0},
  };
  for (const Move& entered : cases) {
    SCOPED_TRACE(testing::Message() << entered.x1 << ' ' << entered.y1 << ' ' << entered.x2 << ' ' << entered.y2);
    EXPECT_FALSE(validate_move(normalize_move(entered)));
  }
}

TEST(MoveRules, NormalisingSortsEachPairOnItsOwn) {
  // The end points are not kept together: a diagonal stays a diagonal.
  EXPECT_EQ(normalize_move({1, 2, 2, 1}), (Move{1, 1, 2, 2}));
  EXPECT_EQ(normalize_move({kMax, kMin, kMin, kMax}), (Move{kMin, kMin, kMax, kMax}));
}

// Over every combination of four on-grid coordinates, exactly the 20
// horizontal and 20 vertical unit segments in normal form are legal, at the
// cells 130x + 26y + 5 and 130x + 26y + 1.
TEST(MoveRules, ExactlyFortyUnitSegmentsAreLegal) {
  std::set<int> expected;
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      if (x < 4) expected.insert(130 * x + 26 * y + 5);
      if (y < 4) expected.insert(130 * x + 26 * y + 1);
    }
  }
  std::set<int> legal;
  for (std::int32_t x1 = -1; x1 <= 5; ++x1)
    for (std::int32_t y1 = -1; y1 <= 5; ++y1)
      for (std::int32_t x2 = -1; x2 <= 5; ++x2)
        for (std::int32_t y2 = -1; y2 <= 5; ++y2) {
          const Move move{x1, y1, x2, y2};
          if (!validate_move(move)) continue;
          EXPECT_EQ(normalize_move(move), move) << "a legal move must already be in normal form";
          legal.insert(segment_index(move));
        }
  EXPECT_EQ(expected.size(), 40u);
  EXPECT_EQ(legal, expected);
}

}  // namespace
}  // namespace kanji
