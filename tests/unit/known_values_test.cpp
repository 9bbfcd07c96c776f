// The table of known values: its coding, a damaged file refused, and the built-in values against the rules and the
// solver.
#include "engine/known_values.hpp"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/bits.hpp"
#include "engine/playouts.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "engine/solver.hpp"

namespace kanji {
namespace {

std::uint64_t binomial(int n, int k) { return kBinomials[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)]; }

// Lists with the edge cases of the coding: an empty one, the first and the
// last rank of a size, a run of neighbours (gaps of one), a huge gap, and a
// list long enough for a larger Rice parameter.
std::vector<LostSets> sample_lists() {
  std::vector<LostSets> lists;
  lists.push_back({0, {0}});
  lists.push_back({1, {}});
  lists.push_back({3, {0, 1, 2, 3, 4, static_cast<std::uint32_t>(binomial(40, 3) - 1)}});
  LostSets spread{7, {}};
  std::mt19937_64 random(3);
  std::set<std::uint32_t> ranks;
  while (ranks.size() < 5000) ranks.insert(static_cast<std::uint32_t>(random() % binomial(40, 7)));
  spread.ranks.assign(ranks.begin(), ranks.end());
  lists.push_back(spread);
  lists.push_back({kLargestListedSize, {7, static_cast<std::uint32_t>(binomial(40, kLargestListedSize) - 1)}});
  return lists;
}

std::string with_checksum_fixed(std::string bytes) {
  const std::size_t summed = bytes.size() - kKnownValuesChecksumBytes;
  const std::uint64_t sum = known_values_checksum(std::string_view(bytes).substr(0, summed));
  for (std::size_t i = 0; i < kKnownValuesChecksumBytes; ++i) bytes[summed + i] = static_cast<char>(sum >> (8 * i));
  return bytes;
}

// Segment of a stroke from (x1, y1) to (x2, y2), one unit long.
int segment_from(int x1, int y1, int x2, int y2) {
  return y1 == y2 ? horizontal_segment(std::min(x1, x2), y1) : vertical_segment(x1, std::min(y1, y2));
}

// The value of a safe set for the player to move by the table, which must know it.
Value table_value(std::uint64_t drawn) {
  const std::optional<Value> value = builtin_known_values().value(drawn);
  EXPECT_TRUE(value.has_value()) << std::hex << drawn;
  return value.value_or(Value::unknown);
}

TEST(KnownValues, ColexRanksNumberEachSizeDenselyAndComeBack) {
  // Every set of three segments: the ranks are 0..C(40, 3) - 1, each once.
  std::vector<bool> seen(binomial(40, 3), false);
  for (int a = 0; a < kSegmentCount; ++a) {
    for (int b = a + 1; b < kSegmentCount; ++b) {
      for (int c = b + 1; c < kSegmentCount; ++c) {
        const std::uint64_t set = segment_bit(a) | segment_bit(b) | segment_bit(c);
        const std::uint32_t rank = colex_rank(set);
        ASSERT_LT(rank, seen.size());
        EXPECT_FALSE(seen[rank]);
        seen[rank] = true;
        EXPECT_EQ(colex_unrank(rank, 3), set);
      }
    }
  }
  std::mt19937_64 random(1);
  for (int size = 0; size <= kLargestListedSize; ++size) {
    EXPECT_EQ(colex_rank(kAllSegments >> (kSegmentCount - size)), 0U) << size;
    EXPECT_EQ(colex_rank(kAllSegments & ~(kAllSegments >> size)), binomial(40, size) - 1) << size;
    for (int i = 0; i < 200; ++i) {
      std::uint64_t set = 0;
      while (count_bits(set) < size) set |= segment_bit(static_cast<int>(random() % kSegmentCount));
      EXPECT_EQ(colex_unrank(colex_rank(set), size), set);
    }
  }
}

TEST(KnownValues, ListsComeBackFromTheirFile) {
  const std::vector<LostSets> lists = sample_lists();
  const std::string bytes = write_known_values(lists);
  const KnownValues known(bytes);
  EXPECT_EQ(known.error(), "");
  ASSERT_EQ(known.lists().size(), lists.size());
  for (std::size_t i = 0; i < lists.size(); ++i) {
    EXPECT_EQ(known.lists()[i].size, lists[i].size);
    EXPECT_EQ(known.lists()[i].ranks, lists[i].ranks) << "size " << lists[i].size;
  }
  EXPECT_EQ(known.deepest(), kLargestListedSize);
}

TEST(KnownValues, ADamagedFileIsRefusedWithItsReason) {
  const std::string good = write_known_values(sample_lists());
  std::string version = good;
  version[8] = 2;
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
  std::string record_count = good;
  record_count[kKnownValuesHeaderBytes + 2 * kKnownValuesRecordBytes + 4] = 9;
  std::string unordered = good;
  unordered[kKnownValuesHeaderBytes + kKnownValuesRecordBytes] = 0;
  std::string trailing_bits = write_known_values({{2, {0}}});
  // The one rank 0 is a gap of one: a zero bit, then the parameter's bits; the byte's top bit is unused.
  trailing_bits[kKnownValuesHeaderBytes + kKnownValuesRecordBytes] =
      static_cast<char>(trailing_bits[kKnownValuesHeaderBytes + kKnownValuesRecordBytes] | 0x80);
  struct Case {
    const char* name;
    std::string bytes;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"empty", "", "too short for a table"},
      {"another file", "KDBOOK" + good.substr(6), "not a table of values"},
      {"a later version", with_checksum_fixed(version), "table version 2, expected 1"},
      {"a byte changed", flipped, "checksum mismatch"},
      {"cut short", good.substr(0, good.size() - 1), "the table should take "},
      {"a byte more", good + '\0', "the table should take "},
      {"more ranks than coded", with_checksum_fixed(record_count), "size 3: "},
      {"sizes out of order", with_checksum_fixed(unordered), "size 0: out of order"},
      {"bits after the last rank", with_checksum_fixed(trailing_bits), "size 2: bits set after the last rank"},
  };
  for (const Case& c : cases) {
    const KnownValues known(c.bytes);
    EXPECT_EQ(known.error().substr(0, c.error.size()), c.error) << c.name << ": " << known.error();
    EXPECT_TRUE(known.lists().empty()) << c.name;
    EXPECT_FALSE(known.value(0).has_value()) << c.name;
  }
}

// The built-in file lists sizes 2, 4, 6 and 8, and its lists, each set
// counted in all its distinct turns, are the lost sets that the pass found.
TEST(KnownValues, TheBuiltInTableHoldsThePassesLostSets) {
  const KnownValues& known = builtin_known_values();
  ASSERT_EQ(known.error(), "");
  const std::array<std::pair<int, std::uint64_t>, 4> lost = {{{2, 16}, {4, 5'320}, {6, 315'172}, {8, 7'337'668}}};
  ASSERT_EQ(known.lists().size(), lost.size());
  for (std::size_t i = 0; i < lost.size(); ++i) {
    const LostSets& list = known.lists()[i];
    EXPECT_EQ(list.size, lost[i].first);
    std::uint64_t sets = 0;
    for (const std::uint32_t rank : list.ranks) {
      const std::uint64_t set = colex_unrank(rank, list.size);
      ASSERT_EQ(canonical_key(set), set);
      ASSERT_TRUE(is_safe(set));
      std::set<std::uint64_t> turns;
      for (int t = 0; t < kTurns; ++t) turns.insert(rotate(set, t));
      sets += turns.size();
    }
    EXPECT_EQ(sets, lost[i].second) << "size " << list.size;
  }
  EXPECT_EQ(known.deepest(), 8);
}

// The empty grid is a win for Player 1, and the ten first strokes up to
// rotation have the values the pass found: Player 2 to move after them.
TEST(KnownValues, TheEmptyGridAndTheFirstStrokes) {
  EXPECT_EQ(table_value(0), Value::win);
  const std::vector<std::array<int, 4>> player1_wins = {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0},
                                                        {3, 0, 4, 0}, {2, 0, 2, 1}, {3, 0, 3, 1}};
  const std::vector<std::array<int, 4>> player1_loses = {{1, 0, 1, 1}, {1, 1, 2, 1}, {2, 1, 3, 1}, {2, 1, 2, 2}};
  int strokes = 0;
  for (const auto* list : {&player1_wins, &player1_loses}) {
    for (const std::array<int, 4>& s : *list) {
      const int segment = segment_from(s[0], s[1], s[2], s[3]);
      for (int turns = 0; turns < kTurns; ++turns) {
        const std::uint64_t drawn = segment_bit(turn_segment(segment, turns));
        EXPECT_EQ(table_value(drawn), list == &player1_wins ? Value::loss : Value::win)
            << s[0] << s[1] << s[2] << s[3] << " turned " << turns;
        ++strokes;
      }
    }
  }
  // The ten classes in four turns each are the 40 strokes, each once.
  std::uint64_t covered = 0;
  for (const auto* list : {&player1_wins, &player1_loses}) {
    for (const std::array<int, 4>& s : *list) {
      for (int turns = 0; turns < kTurns; ++turns)
        covered |= segment_bit(turn_segment(segment_from(s[0], s[1], s[2], s[3]), turns));
    }
  }
  EXPECT_EQ(covered, kAllSegments);
  EXPECT_EQ(strokes, 40);
}

// The values of a size follow from those of the size above: a set is lost
// exactly when every safe stroke leaves a won set. Random sets of sizes 4
// to 7, listed and derived alike, against their children; unsafe sets win.
TEST(KnownValues, EachValueFollowsFromTheChildren) {
  std::mt19937_64 random(7);
  const KnownValues& known = builtin_known_values();
  std::array<int, 2> seen{};
  for (int size = 4; size <= 7; ++size) {
    for (int i = 0; i < 300; ++i) {
      const std::uint64_t drawn = random_safe_position(size, random);
      if (count_bits(drawn) != size) continue;
      bool some_child_lost = false;
      for (std::uint64_t rest = kAllSegments & ~drawn; rest != 0; rest &= rest - 1) {
        const std::uint64_t child = drawn | segment_bit(lowest_bit(rest));
        const bool safe_child = (safe_strokes(drawn) & (rest & (~rest + 1))) != 0;
        EXPECT_EQ(is_safe(child), safe_child);
        if (!safe_child) {
          EXPECT_EQ(known.value(child), Value::win);  // the opponent completes a kanji
        } else if (table_value(child) == Value::loss) {
          some_child_lost = true;
        }
      }
      EXPECT_EQ(table_value(drawn), some_child_lost ? Value::win : Value::loss) << std::hex << drawn;
      ++seen[some_child_lost ? 0 : 1];
    }
  }
  // Both kinds were met, lost ones rarer.
  EXPECT_GT(seen[0], 100);
  EXPECT_GT(seen[1], 20);
  // Beyond the table: nothing.
  EXPECT_FALSE(known.value(random_safe_position(9, random)).has_value());
}

// Random sets of 8 strokes, the largest listed, against the solver: each
// one it proves within its budget agrees (about half of them are proved).
TEST(KnownValues, TheLargestSizeAgreesWithTheSolver) {
  std::mt19937_64 random(11);
  TranspositionTable table(std::size_t{16} << 20);
  SearchLimits limits;
  limits.node_limit = 200'000;
  int proved = 0;
  int tried = 0;
  for (int i = 0; i < 24; ++i) {
    const std::uint64_t drawn = random_safe_position(8, random);
    if (count_bits(drawn) != 8) continue;
    ++tried;
    SolveStats stats;
    const Value solved = solve(drawn, table, limits, stats);
    if (solved == Value::unknown) continue;
    ++proved;
    EXPECT_EQ(table_value(drawn), solved) << std::hex << drawn;
  }
  EXPECT_GT(3 * proved, tried);
}

}  // namespace
}  // namespace kanji
