// The safe-set index: a bijection between the safe sets of each size and 0..N-1, ordered by (low part, high part).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "engine/bits.hpp"
#include "engine/safety.hpp"
#include "tools/strong/safe_set_index.hpp"

namespace kanji::strong {
namespace {

// Safe sets by number of segments, 0 to 24, as worked out from the rules by
// a sweep over the grid (the engine's safety test checks them its own way).
constexpr std::array<std::uint64_t, kMaxSafeSize + 1> kSafeSetCounts = {
    1,          40,        780,        9880,       91210,      651696,     3732090,    17499148,   68059144,
    221213180,  602971494, 1378630260, 2637008009, 4196449772, 5507824454, 5888437680, 5040757127, 3375553136,
    1713168394, 631102376, 159060742,  25324692,   2305192,    107808,     2028};

class SafeSetIndexTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { index_ = std::make_unique<SafeSetIndex>(); }
  static void TearDownTestSuite() { index_.reset(); }
  static std::unique_ptr<SafeSetIndex> index_;
};
std::unique_ptr<SafeSetIndex> SafeSetIndexTest::index_;

// The order the index promises: by low part, then by high part.
bool comes_before(std::uint64_t first, std::uint64_t second) {
  return low_part(first) != low_part(second) ? low_part(first) < low_part(second)
                                             : high_part(first) < high_part(second);
}

TEST_F(SafeSetIndexTest, CountsEverySizeAsTheRulesDo) {
  for (int size = 0; size <= kMaxSafeSize; ++size) {
    EXPECT_EQ(SizeLayout(*index_, size).count(), kSafeSetCounts[static_cast<std::size_t>(size)]) << "size " << size;
  }
  EXPECT_EQ(SizeLayout(*index_, kMaxSafeSize + 1).count(), 0U);
}

// Every set of up to three segments, safe or not: the safe ones take the
// indices 0..N-1 once each, in the promised order, and come back from them;
// the others are refused.
TEST_F(SafeSetIndexTest, SmallSizesAreABijectionOverAllSets) {
  for (int size = 0; size <= 3; ++size) {
    const SizeLayout layout(*index_, size);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranked;
    std::vector<std::uint64_t> sets{0};
    for (int step = 0; step < size; ++step) {
      std::vector<std::uint64_t> grown;
      for (const std::uint64_t set : sets) {
        int from = 0;
        while ((set >> from) != 0) ++from;
        for (int segment = from; segment < kSegmentCount; ++segment) grown.push_back(set | segment_bit(segment));
      }
      sets.swap(grown);
    }
    for (const std::uint64_t set : sets) {
      bool safe = false;
      const std::uint64_t at = layout.rank(set, safe);
      ASSERT_EQ(safe, is_safe(set)) << std::hex << set;
      if (safe) ranked.emplace_back(at, set);
    }
    std::sort(ranked.begin(), ranked.end());
    ASSERT_EQ(ranked.size(), layout.count());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
      ASSERT_EQ(ranked[i].first, i) << "size " << size;
      ASSERT_EQ(layout.unrank(i), ranked[i].second);
      if (i > 0) {
        ASSERT_TRUE(comes_before(ranked[i - 1].second, ranked[i].second));
      }
    }
  }
}

// Every index of the largest sizes unranks to a safe set of its size that
// ranks back to it, each after the one before: so no set is met twice.
TEST_F(SafeSetIndexTest, LargeSizesUnrankToDistinctSafeSetsInOrder) {
  for (int size = 22; size <= kMaxSafeSize; ++size) {
    const SizeLayout layout(*index_, size);
    std::uint64_t previous = 0;
    for (std::uint64_t at = 0; at < layout.count(); ++at) {
      const std::uint64_t set = layout.unrank(at);
      bool safe = false;
      ASSERT_EQ(layout.rank(set, safe), at);
      ASSERT_TRUE(safe && is_safe(set) && count_bits(set) == size) << std::hex << set;
      if (at > 0) {
        ASSERT_TRUE(comes_before(previous, set)) << "size " << size << " index " << at;
      }
      previous = set;
    }
  }
}

// Random indices of every size, with their neighbours; a safe set with one
// more stroke that is not safe, or a stroke fewer, is refused or ranked in
// its own size only.
TEST_F(SafeSetIndexTest, RandomIndicesOfEverySizeRoundTrip) {
  std::mt19937_64 random(27);
  std::vector<SizeLayout> layouts;
  for (int size = 0; size <= kMaxSafeSize + 1; ++size) layouts.emplace_back(*index_, size);
  for (int size = 0; size <= kMaxSafeSize; ++size) {
    const SizeLayout& layout = layouts[static_cast<std::size_t>(size)];
    const SizeLayout& larger = layouts[static_cast<std::size_t>(size) + 1];
    std::uniform_int_distribution<std::uint64_t> pick(0, layout.count() - 1);
    for (int i = 0; i < 2000; ++i) {
      const std::uint64_t at = i == 0 ? 0 : i == 1 ? layout.count() - 1 : pick(random);
      const std::uint64_t set = layout.unrank(at);
      bool safe = false;
      ASSERT_EQ(layout.rank(set, safe), at) << "size " << size;
      ASSERT_TRUE(safe && is_safe(set) && count_bits(set) == size) << std::hex << set;
      if (at + 1 < layout.count()) {
        ASSERT_TRUE(comes_before(set, layout.unrank(at + 1)));
      }
      larger.rank(set, safe);
      EXPECT_FALSE(safe);
      const std::uint64_t unsafe = kAllSegments & ~set & ~safe_strokes(set);
      if (unsafe != 0) {
        larger.rank(set | (unsafe & (~unsafe + 1)), safe);
        EXPECT_FALSE(safe) << std::hex << set;
      }
      const std::uint64_t safe_more = safe_strokes(set);
      if (safe_more != 0) {
        const std::uint64_t child = set | (safe_more & (~safe_more + 1));
        const std::uint64_t child_at = larger.rank(child, safe);
        ASSERT_TRUE(safe);
        EXPECT_EQ(larger.unrank(child_at), child);
      }
    }
  }
}

}  // namespace
}  // namespace kanji::strong
