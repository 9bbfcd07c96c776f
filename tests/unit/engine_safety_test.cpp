// Safe sets, safe strokes and immediate wins, against the known counts and against core's win test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <unordered_map>
#include <vector>

#include "core/kanji_patterns.hpp"
#include "engine/playouts.hpp"
#include "engine/safety.hpp"

namespace kanji {
namespace {

constexpr int kLargestSafeSet = 24;
using SizeCounts = std::array<std::uint64_t, kLargestSafeSet + 1>;

// Safe sets by number of segments, 0 to 24, as worked out from the rules.
constexpr SizeCounts kSafeSetCounts = {
    1,          40,        780,        9880,       91210,      651696,     3732090,    17499148,   68059144,
    221213180,  602971494, 1378630260, 2637008009, 4196449772, 5507824454, 5888437680, 5040757127, 3375553136,
    1713168394, 631102376, 159060742,  25324692,   2305192,    107808,     2028};

// Every safe set with at most `largest` segments, each once: a subset of a
// safe set is safe, so each set grows only by safe strokes numbered from
// `from`, above its highest one.
void enumerate_safe_sets(std::uint64_t drawn, int from, int size, int largest, SizeCounts& counts) {
  ++counts[static_cast<std::size_t>(size)];
  if (size == largest) return;
  for (std::uint64_t rest = safe_strokes(drawn) & ~(segment_bit(from) - 1); rest != 0; rest &= rest - 1) {
    const int segment = lowest_bit(rest);
    enumerate_safe_sets(drawn | segment_bit(segment), segment + 1, size + 1, largest, counts);
  }
}

// All safe sets by size, in one sweep over the segments in number order. A
// state is the part of the drawn set that can still matter: the segments,
// decided so far, of the patterns not yet decided in full that still miss
// fewer than two of them (a pattern that misses two is safe for good).
SizeCounts sweep_safe_sets() {
  std::array<int, kPlacedPatternCount> last{};
  for (std::size_t p = 0; p < kPlacedPatterns.size(); ++p) {
    for (int segment = 0; segment < kSegmentCount; ++segment) {
      if ((kPlacedPatterns[p] & segment_bit(segment)) != 0) last[p] = segment;
    }
  }
  std::unordered_map<std::uint64_t, SizeCounts> states{{0, SizeCounts{1}}};
  for (int segment = 0; segment < kSegmentCount; ++segment) {
    const std::uint64_t decided = segment_bit(segment + 1) - 1;
    std::unordered_map<std::uint64_t, SizeCounts> next;
    next.reserve(states.size() * 2);
    for (const auto& [key, counts] : states) {
      for (const int drawn_now : {0, 1}) {
        const std::uint64_t drawn = key | (drawn_now == 1 ? segment_bit(segment) : 0);
        std::uint64_t matters = 0;
        bool safe = true;
        for (std::size_t p = 0; p < kPlacedPatterns.size() && safe; ++p) {
          if (last[p] < segment) continue;
          const int missing = count_bits(kPlacedPatterns[p] & decided & ~drawn);
          if (last[p] == segment) {
            safe = missing >= 2;
          } else if (missing < 2) {
            matters |= kPlacedPatterns[p] & decided;
          }
        }
        if (!safe) continue;
        SizeCounts& target = next[drawn & matters];
        for (std::size_t size = 0; size + static_cast<std::size_t>(drawn_now) < target.size(); ++size) {
          target[size + static_cast<std::size_t>(drawn_now)] += counts[size];
        }
      }
    }
    states.swap(next);
  }
  return states.at(0);
}

TEST(EngineSafety, SafeSetsUpToSixSegmentsByEnumeration) {
  SizeCounts counts{};
  enumerate_safe_sets(0, 0, 0, 6, counts);
  for (std::size_t size = 0; size <= 6; ++size) EXPECT_EQ(counts[size], kSafeSetCounts[size]) << size << " segments";
}

TEST(EngineSafety, SafeSetsOfEverySizeBySweep) { EXPECT_EQ(sweep_safe_sets(), kSafeSetCounts); }

SegmentBoard board_of(std::uint64_t drawn) {
  SegmentBoard board{};
  for (std::uint64_t rest = drawn; rest != 0; rest &= rest - 1) mark_drawn(board, segment_move(lowest_bit(rest)));
  return board;
}

bool completes_kanji(std::uint64_t drawn, int segment) {
  return find_completed_kanji(board_of(drawn | segment_bit(segment)));
}

// Boards without a completed kanji, from empty to crowded: random safe play,
// then a few random strokes that may leave the set unsafe.
std::vector<std::uint64_t> random_boards(int count) {
  std::mt19937_64 random(2024);
  std::vector<std::uint64_t> boards;
  while (static_cast<int>(boards.size()) < count) {
    std::uint64_t drawn = random_safe_position(static_cast<int>(random() % 26), random);
    const int extra = static_cast<int>(random() % 4);
    for (int i = 0; i < extra; ++i) drawn |= segment_bit(static_cast<int>(random() % kSegmentCount));
    if (!find_completed_kanji(board_of(drawn))) boards.push_back(drawn);
  }
  return boards;
}

TEST(EngineSafety, WinningStrokesAreThoseThatCompleteAKanji) {
  int wins_seen = 0;
  for (const std::uint64_t drawn : random_boards(400)) {
    const std::uint64_t wins = winning_strokes(drawn);
    for (int segment = 0; segment < kSegmentCount; ++segment) {
      if ((drawn & segment_bit(segment)) != 0) continue;
      ASSERT_EQ((wins & segment_bit(segment)) != 0, completes_kanji(drawn, segment)) << drawn << " + " << segment;
      wins_seen += completes_kanji(drawn, segment) ? 1 : 0;
    }
  }
  EXPECT_GT(wins_seen, 100);
}

// By core's win test: a set is safe when no stroke completes a kanji, and a
// stroke is safe when after it no stroke completes one.
bool safe_by_win_test(std::uint64_t drawn) {
  for (int segment = 0; segment < kSegmentCount; ++segment) {
    if ((drawn & segment_bit(segment)) == 0 && completes_kanji(drawn, segment)) return false;
  }
  return true;
}

TEST(EngineSafety, SafeStrokesAgreeWithTheWinTest) {
  int safe_sets = 0;
  for (const std::uint64_t drawn : random_boards(300)) {
    ASSERT_EQ(is_safe(drawn), safe_by_win_test(drawn)) << drawn;
    if (!is_safe(drawn)) continue;
    ++safe_sets;
    const SafeReplies replies = safe_replies(drawn);
    EXPECT_EQ(replies.safe, safe_strokes(drawn));
    for (int segment = 0; segment < kSegmentCount; ++segment) {
      if ((drawn & segment_bit(segment)) != 0) continue;
      const std::uint64_t after = drawn | segment_bit(segment);
      ASSERT_EQ((replies.safe & segment_bit(segment)) != 0, safe_by_win_test(after)) << drawn << " + " << segment;
      if ((replies.safe & segment_bit(segment)) != 0) {
        ASSERT_EQ(safe_after(replies, segment), safe_strokes(after));
      }
    }
  }
  EXPECT_GT(safe_sets, 100);
}

}  // namespace
}  // namespace kanji
