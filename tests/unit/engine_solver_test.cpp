// The solver and its transposition table, against a plain recursion over core's rules.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <vector>

#include "core/kanji_patterns.hpp"
#include "engine/bits.hpp"
#include "engine/playouts.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "engine/segments.hpp"
#include "engine/solver.hpp"
#include "engine/transposition_table.hpp"
#include "engine_plain_game.hpp"

namespace kanji {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kSmallTable = std::size_t{1} << 20;

Clock::time_point far_deadline() { return Clock::now() + std::chrono::hours(1); }

Value solved(std::uint64_t drawn) {
  TranspositionTable table(kSmallTable);
  SolveStats stats;
  return solve(drawn, table, {far_deadline()}, stats);
}

TEST(EngineSolver, AgreesWithPlainRecursionOnLatePositions) {
  const std::vector<Move> strokes = legal_strokes();
  int wins = 0;
  int losses = 0;
  for (const std::uint64_t drawn : late_positions(120, 31)) {
    SegmentBoard board = board_of(drawn);
    const Value expected = mover_wins(board, strokes) ? Value::win : Value::loss;
    ASSERT_EQ(solved(drawn), expected) << drawn;
    (expected == Value::win ? wins : losses)++;
  }
  // Both values must occur, or the comparison shows little.
  EXPECT_GT(wins, 10);
  EXPECT_GT(losses, 10);
}

TEST(EngineSolver, ValueIsTheSameInEveryRotation) {
  std::mt19937_64 random(5);
  for (int round = 0; round < 30; ++round) {
    const std::uint64_t drawn = random_safe_position(11 + round % 6, random);
    const Value value = solved(drawn);
    for (int turns = 1; turns < kTurns; ++turns) EXPECT_EQ(solved(rotate(drawn, turns)), value) << drawn;
  }
}

TEST(EngineSolver, EndsOfTheGame) {
  // Unsafe: the mover completes a kanji at once.
  EXPECT_EQ(solved(kPlacedPatterns[0] & (kPlacedPatterns[0] - 1)), Value::win);
  // A largest safe set leaves no safe stroke: every stroke lets the opponent win.
  std::mt19937_64 random(9);
  std::uint64_t full = 0;
  do full = random_safe_position(40, random);
  while (count_bits(full) % 2 != 0);
  ASSERT_EQ(safe_strokes(full), 0U);
  EXPECT_EQ(solved(full), Value::loss);
}

TEST(EngineSolver, PassedDeadlineGivesUnknownAndStoresNothing) {
  TranspositionTable table(kSmallTable);
  SolveStats stats;
  EXPECT_EQ(solve(0, table, {Clock::now()}, stats), Value::unknown);
  EXPECT_TRUE(table.entries().empty());
}

// Cut off in the middle of a search, the table may hold only values that a
// full search confirms. The full search runs into a table of its own, large
// enough to keep what it proved; the cut-off search went the same way until
// its deadline, so its entries are among the full search's.
TEST(EngineSolver, CutOffSearchStoresOnlyProvedValues) {
  std::mt19937_64 random(3);
  const std::uint64_t root = random_safe_position(9, random);
  TranspositionTable full(kSmallTable * 32);
  SolveStats full_stats;
  ASSERT_NE(solve(root, full, {far_deadline()}, full_stats), Value::unknown);
  ASSERT_GT(full_stats.nodes, 4 * kNodesPerClockCheck);

  TranspositionTable cut(kSmallTable * 32);
  SolveStats stats;
  ASSERT_EQ(solve(root, cut, {Clock::now() + std::chrono::milliseconds(1)}, stats), Value::unknown);
  const std::vector<TranspositionTable::Entry> entries = cut.entries();
  EXPECT_GT(entries.size(), 100U);
  std::size_t confirmed = 0;
  for (const TranspositionTable::Entry& entry : entries) {
    bool win = false;
    if (!full.probe(entry.key, win)) continue;
    ASSERT_EQ(entry.win, win) << entry.key.safe << " " << entry.key.drawn;
    ++confirmed;
  }
  EXPECT_GT(confirmed, entries.size() * 9 / 10);
}

TEST(EngineTranspositionTable, SizeIsTheLargestPowerOfTwoOfBucketsWithinTheBudget) {
  const std::pair<std::size_t, std::size_t> sizes[] = {
      {0, 64}, {127, 64}, {128, 128}, {200, 128}, {kSmallTable, kSmallTable}, {kSmallTable + 63, kSmallTable}};
  for (const auto& [budget, bytes] : sizes) EXPECT_EQ(TranspositionTable(budget).bytes(), bytes) << budget;
}

TEST(EngineTranspositionTable, KeepsTheCostliestProofsOfAFullBucket) {
  TranspositionTable table(1);  // a single bucket
  EXPECT_EQ(table.bytes(), 64U);
  // Keys that differ in the safe set, in the drawn set's low and high bits.
  const TableKey keys[] = {{0, 0}, {1, 0}, {0, 1}, {0, std::uint64_t{1} << 39}, {3, std::uint64_t{1} << 30}};
  bool win = false;
  EXPECT_FALSE(table.probe(keys[0], win));
  table.store(keys[0], true, 1000);
  table.store(keys[1], false, 10);
  table.store(keys[2], true, 100000);
  table.store(keys[3], false, 5000);
  table.store(keys[4], true, 50);  // replaces keys[1], the cheapest
  const bool values[] = {true, false, true, false, true};
  for (std::size_t i = 0; i < 5; ++i) {
    if (i == 1) continue;
    ASSERT_TRUE(table.probe(keys[i], win)) << i;
    EXPECT_EQ(win, values[i]) << i;
  }
  EXPECT_FALSE(table.probe(keys[1], win));
  table.store(keys[4], false, 1);  // the same key is updated in place
  ASSERT_TRUE(table.probe(keys[4], win));
  EXPECT_FALSE(win);
  EXPECT_EQ(table.entries().size(), 4U);
  for (const TranspositionTable::Entry& entry : table.entries()) {
    EXPECT_FALSE(entry.key.safe == keys[1].safe && entry.key.drawn == keys[1].drawn);
  }
  table.clear();
  EXPECT_FALSE(table.probe(keys[2], win));
}

// After a search that proved a position won, the table names a winning
// stroke for it and for each of its turns: a safe stroke after which the
// opponent is lost.
TEST(Solver, AProvedWinKeepsItsWinningStroke) {
  std::mt19937_64 random(21);
  int checked = 0;
  while (checked < 30) {
    const std::uint64_t drawn = random_safe_position(12 + static_cast<int>(random() % 4), random);
    if (safe_strokes(drawn) == 0) continue;
    TranspositionTable table(kSmallTable);
    SolveStats stats;
    const Value value = solve(drawn, table, {far_deadline()}, stats);
    ASSERT_NE(value, Value::unknown);
    if (value == Value::loss) {
      EXPECT_FALSE(stored_winning_stroke(drawn, table));
      continue;
    }
    for (int turns = 0; turns < kTurns; ++turns) {
      const std::uint64_t turned = rotate(drawn, turns);
      const std::optional<int> stroke = stored_winning_stroke(turned, table);
      ASSERT_TRUE(stroke) << drawn;
      EXPECT_NE(safe_strokes(turned) & segment_bit(*stroke), 0U);
      EXPECT_EQ(solved(turned | segment_bit(*stroke)), Value::loss);
    }
    ++checked;
  }
}

}  // namespace
}  // namespace kanji
