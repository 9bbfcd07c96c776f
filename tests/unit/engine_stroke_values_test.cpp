// The value of every stroke: against a plain recursion, from the book, under a node budget, and cut off.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <vector>

#include "core/kanji_patterns.hpp"
#include "engine/bits.hpp"
#include "engine/engine.hpp"
#include "engine/opening_book.hpp"
#include "engine/playouts.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "engine/stroke_values.hpp"
#include "engine_plain_game.hpp"

namespace kanji {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kTestTable = std::size_t{4} << 20;

ValueLimits threads_only(int threads) {
  ValueLimits limits;
  limits.threads = threads;
  return limits;
}

ValueLimits by_nodes(std::uint64_t nodes, int threads) {
  ValueLimits limits = threads_only(threads);
  limits.nodes = nodes;
  return limits;
}

// The value of one stroke for the player who draws it, by core's rules alone.
Value plain_value(std::uint64_t drawn, int segment, const std::vector<Move>& strokes) {
  SegmentBoard board = board_of(drawn | segment_bit(segment));
  if (find_completed_kanji(board)) return Value::win;
  return mover_wins(board, strokes) ? Value::loss : Value::win;
}

// With no limits, on one thread and on two sharing the table, every stroke
// is proved, and its value is the plain recursion's.
TEST(EngineStrokeValues, EveryStrokeAgreesWithPlainRecursionOnLatePositions) {
  const std::vector<Move> strokes = legal_strokes();
  for (const int threads : {1, 2}) {
    StrokeAnalyser analyser(kTestTable, nullptr);
    int wins = 0;
    int losses = 0;
    for (const std::uint64_t drawn : late_positions(16, 7 + static_cast<std::uint64_t>(threads), 17)) {
      StrokeValues values;
      analyser.analyse(drawn, threads_only(threads), values);
      ASSERT_TRUE(values.finished());
      EXPECT_EQ(values.position(), drawn);
      EXPECT_EQ(values.wins() | values.losses(), kAllSegments & ~drawn) << drawn;
      SegmentBoard board = board_of(drawn);
      EXPECT_EQ(values.position_value(), mover_wins(board, strokes) ? Value::win : Value::loss) << drawn;
      for (std::uint64_t rest = kAllSegments & ~drawn; rest != 0; rest &= rest - 1) {
        const int segment = lowest_bit(rest);
        const Value value = values.value(segment);
        ASSERT_EQ(value, plain_value(drawn, segment, strokes)) << drawn << " stroke " << segment;
        (value == Value::win ? wins : losses)++;
      }
    }
    // Both values must occur, or the comparison shows little.
    EXPECT_GT(wins, 20);
    EXPECT_GT(losses, 20);
  }
}

// Two threads on a table of a few buckets write the same slots all the
// time; a slot read while written must never pass for another entry. Each
// stroke's value must be the one a search on a table of its own proves.
TEST(EngineStrokeValues, TwoThreadsOnACrowdedTableProveNothingWrong) {
  constexpr std::size_t kCrowdedTable = 1024;
  int checked = 0;
  for (const std::uint64_t drawn : late_positions(20, 61, 11)) {
    if (!is_safe(drawn)) continue;
    StrokeAnalyser crowded(kCrowdedTable, nullptr);
    StrokeValues values;
    ValueLimits limits = threads_only(2);
    limits.deadline = Clock::now() + std::chrono::seconds(20);
    crowded.analyse(drawn, limits, values);
    for (std::uint64_t rest = (values.wins() | values.losses()) & safe_strokes(drawn); rest != 0; rest &= rest - 1) {
      const int segment = lowest_bit(rest);
      TranspositionTable own(kTestTable);
      SolveStats stats;
      const Value reply = solve(drawn | segment_bit(segment), own, {}, stats);
      ASSERT_EQ(values.value(segment), reply == Value::loss ? Value::win : Value::loss) << drawn << " " << segment;
      ++checked;
    }
  }
  EXPECT_GT(checked, 150);
}

// Cut short by a node budget, whatever is called proved is still right.
TEST(EngineStrokeValues, WhatANodeBudgetProvesIsRight) {
  const std::vector<Move> strokes = legal_strokes();
  int proved = 0;
  int open = 0;
  for (const std::uint64_t drawn : late_positions(12, 23, 14)) {
    StrokeAnalyser analyser(kTestTable, nullptr);
    StrokeValues values;
    analyser.analyse(drawn, by_nodes(60, 2), values);
    const Value position = values.position_value();
    if (position != Value::unknown) {
      SegmentBoard board = board_of(drawn);
      EXPECT_EQ(position, mover_wins(board, strokes) ? Value::win : Value::loss) << drawn;
    }
    for (std::uint64_t rest = kAllSegments & ~drawn; rest != 0; rest &= rest - 1) {
      const int segment = lowest_bit(rest);
      const Value value = values.value(segment);
      if (value == Value::unknown) {
        ++open;
        continue;
      }
      ++proved;
      ASSERT_EQ(value, plain_value(drawn, segment, strokes)) << drawn << " stroke " << segment;
    }
  }
  EXPECT_GT(proved, 0);
  EXPECT_GT(open, 0);
}

// Under a node budget the values and the node count are the same on every
// run from a fresh table, whether one thread or two are asked for.
TEST(EngineStrokeValues, ANodeBudgetGivesTheSameValuesOnEveryRunAndThreadCount) {
  std::mt19937_64 random(41);
  int open = 0;
  for (int round = 0; round < 4; ++round) {
    const std::uint64_t drawn = random_safe_position(8 + round % 3, random);
    constexpr std::uint64_t kBudget = 100'000;
    std::uint64_t wins = 0;
    std::uint64_t losses = 0;
    std::uint64_t nodes = 0;
    for (const int threads : {2, 1, 2}) {
      StrokeAnalyser analyser(kTestTable, nullptr);
      StrokeValues values;
      analyser.analyse(drawn, by_nodes(kBudget, threads), values);
      EXPECT_LE(values.nodes(), kBudget);
      if (threads == 2 && nodes == 0) {
        wins = values.wins();
        losses = values.losses();
        nodes = values.nodes();
        continue;
      }
      EXPECT_EQ(values.wins(), wins) << drawn << " on " << threads;
      EXPECT_EQ(values.losses(), losses) << drawn << " on " << threads;
      EXPECT_EQ(values.nodes(), nodes) << drawn << " on " << threads;
    }
    open += count_bits(kAllSegments & ~drawn & ~wins & ~losses);
  }
  // A budget that proved everything would show little.
  EXPECT_GT(open, 0);
}

// Without a search, a stroke that completes a kanji wins and one that
// leaves the opponent one loses. Cut off before the search begins, by the
// stop flag or a passed deadline, those are all the values there are
// (without the book or the table of known values, which decide more).
TEST(EngineStrokeValues, FreeValuesComeWithoutASearch) {
  const std::atomic<bool> stopped{true};
  ValueLimits stop = threads_only(2);
  stop.stop = &stopped;
  ValueLimits passed = threads_only(2);
  passed.deadline = Clock::now();
  std::mt19937_64 random(5);
  for (int round = 0; round < 20; ++round) {
    std::uint64_t drawn = random_safe_position(6 + round, random);
    // Half of them unsafe: the player to move can win at once.
    if (round % 2 == 1) {
      const std::uint64_t pattern = kPlacedPatterns[random() % kPlacedPatterns.size()];
      drawn |= pattern & (pattern - 1);
      if (find_completed_kanji(board_of(drawn))) continue;
    }
    for (const ValueLimits& limits : {stop, passed}) {
      StrokeAnalyser analyser(kTestTable, nullptr, nullptr);
      StrokeValues values;
      analyser.analyse(drawn, limits, values);
      EXPECT_TRUE(values.finished());
      EXPECT_EQ(values.nodes(), 0U);
      std::uint64_t losses = 0;
      for (std::uint64_t rest = kAllSegments & ~drawn & ~winning_strokes(drawn); rest != 0; rest &= rest - 1) {
        if (!is_safe(drawn | segment_bit(lowest_bit(rest)))) losses |= segment_bit(lowest_bit(rest));
      }
      EXPECT_EQ(values.wins(), winning_strokes(drawn) & ~drawn) << drawn;
      EXPECT_EQ(values.losses(), losses) << drawn;
    }
  }
}

// The callback hears each proved stroke once, with the value the result
// holds; a stop flag raised from it, after three strokes were solved, ends
// the search with most of them unknown.
TEST(EngineStrokeValues, TheCallbackHearsEachValueOnceAndTheStopFlagEndsTheSearch) {
  std::mt19937_64 random(17);
  const std::uint64_t drawn = random_safe_position(10, random);
  std::atomic<bool> stop{false};
  ValueLimits limits = threads_only(2);
  limits.stop = &stop;
  StrokeAnalyser analyser(kTestTable, nullptr);
  StrokeValues values;
  std::uint64_t heard = 0;
  int searched = 0;
  analyser.analyse(drawn, limits, values, [&](int segment, Value value) {
    EXPECT_EQ(heard & segment_bit(segment), 0U) << segment;
    heard |= segment_bit(segment);
    EXPECT_NE(value, Value::unknown);
    EXPECT_EQ(values.value(segment), value);
    if (is_safe(drawn | segment_bit(segment)) && ++searched == 3) stop = true;
  });
  EXPECT_TRUE(values.finished());
  EXPECT_EQ(heard, values.wins() | values.losses());
  EXPECT_EQ(values.wins() & values.losses(), 0U);
  EXPECT_NE(heard, kAllSegments & ~drawn);
}

// The book's positions, in each of their turns: its stroke wins there, and
// after it (Player 2 to move) every stroke loses, both without a search.
TEST(EngineStrokeValues, TheBookAnswersItsPositionsAndLosesThePositionsAfterThem) {
  const OpeningBook& book = builtin_book();
  ASSERT_GT(book.size(), 0U);
  StrokeAnalyser analyser(kTestTable, &book);
  const std::atomic<bool> stopped{true};
  ValueLimits no_search = threads_only(1);
  no_search.stop = &stopped;
  for (std::size_t i = 0; i < book.size(); i += 97) {
    const BookEntry entry = book.entry(i);
    for (int turns = 0; turns < kTurns; ++turns) {
      const std::uint64_t drawn = rotate(entry.key, turns);
      const std::uint64_t stroke = rotate(segment_bit(entry.segment), turns);
      StrokeValues values;
      analyser.analyse(drawn, no_search, values);
      EXPECT_NE(values.wins() & stroke, 0U) << drawn;
      analyser.analyse(drawn | stroke, no_search, values);
      EXPECT_EQ(values.losses(), kAllSegments & ~(drawn | stroke)) << drawn;
      EXPECT_EQ(values.wins(), 0U);
    }
    // And the strokes that the book's answers lead to, deepest of all.
    if (entry.answers.empty()) continue;
    const std::uint64_t after = entry.key | segment_bit(entry.segment);
    const std::uint64_t answered = after | segment_bit(lowest_bit(safe_strokes(after))) | segment_bit(entry.answers[0]);
    EXPECT_TRUE(book.proves_lost(answered)) << answered;
  }
}

// One stroke in: Player 2 is lost exactly where the book's first stroke, in
// some turn, was drawn.
TEST(EngineStrokeValues, TheBookLosesTheFirstStrokesThatAreItsOwn) {
  const OpeningBook& book = builtin_book();
  const std::optional<int> first = book.lookup(0);
  ASSERT_TRUE(first);
  int lost = 0;
  for (int segment = 0; segment < kSegmentCount; ++segment) {
    const bool own = canonical_key(segment_bit(segment)) == canonical_key(segment_bit(*first));
    EXPECT_EQ(book.proves_lost(segment_bit(segment)), own) << segment;
    lost += own ? 1 : 0;
  }
  EXPECT_GE(lost, 2);
  EXPECT_FALSE(book.proves_lost(0));
}

// The hard level's single answer says loss there too, under the clock and
// under a node budget alike.
TEST(EngineStrokeValues, TheHardLevelAnswersLossOneBookStrokeIn) {
  const std::optional<int> first = builtin_book().lookup(0);
  ASSERT_TRUE(first);
  for (int turns = 0; turns < kTurns; ++turns) {
    const std::uint64_t drawn = rotate(segment_bit(*first), turns);
    for (const ThinkBudget& budget : {ThinkBudget{std::chrono::milliseconds(50)}, ThinkBudget{{}, 20'000}}) {
      Engine engine(kTestTable);
      std::mt19937_64 random(3);
      const EngineChoice choice = engine.choose(drawn, Level::hard, budget, random);
      EXPECT_EQ(choice.value, Value::loss) << drawn;
      EXPECT_NE(safe_strokes(drawn) & segment_bit(segment_of(choice.stroke)), 0U);
    }
  }
}

}  // namespace
}  // namespace kanji
