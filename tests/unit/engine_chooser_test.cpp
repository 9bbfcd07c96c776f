// The move chooser at its three levels, and the unbiased random pick it draws with.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <vector>

#include "core/kanji_patterns.hpp"
#include "engine/bits.hpp"
#include "engine/engine.hpp"
#include "engine/playouts.hpp"
#include "engine/random_pick.hpp"
#include "engine/safety.hpp"

namespace kanji {
namespace {

using std::chrono::milliseconds;

constexpr std::size_t kTestTable = std::size_t{8} << 20;
constexpr Level kLevels[] = {Level::easy, Level::medium, Level::hard};

SegmentBoard board_of(std::uint64_t drawn) {
  SegmentBoard board{};
  for (std::uint64_t rest = drawn; rest != 0; rest &= rest - 1) mark_drawn(board, segment_move(lowest_bit(rest)));
  return board;
}

Value solved(std::uint64_t drawn) {
  TranspositionTable table(kTestTable);
  SolveStats stats;
  return solve(drawn, table, {std::chrono::steady_clock::now() + std::chrono::hours(1)}, stats);
}

// The segment of a choice, after checking that it is a legal, undrawn stroke in normal form.
int checked_segment(const EngineChoice& choice, std::uint64_t drawn) {
  const Move& stroke = choice.stroke;
  EXPECT_TRUE(validate_move(stroke));
  EXPECT_EQ(normalize_move(stroke), stroke);
  if (!validate_move(stroke)) return -1;
  const int segment = segment_of(stroke);
  EXPECT_EQ(drawn & segment_bit(segment), 0U) << "drawn already";
  return segment;
}

// Positions without a completed kanji across the whole game: random safe
// play, and in one of three a random stroke more, which may leave it unsafe.
std::vector<std::uint64_t> mixed_positions(int count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> positions;
  while (static_cast<int>(positions.size()) < count) {
    std::uint64_t drawn = random_safe_position(8 + static_cast<int>(random() % 18), random);
    if (random() % 3 == 0) drawn |= segment_bit(static_cast<int>(random() % kSegmentCount));
    if (!find_completed_kanji(board_of(drawn))) positions.push_back(drawn);
  }
  return positions;
}

TEST(EngineChooser, TakesAnImmediateWinElseKeepsThePositionSafe) {
  Engine engine(kTestTable);
  std::mt19937_64 random(77);
  int wins = 0;
  int safe_choices = 0;
  int no_safe_stroke = 0;
  for (const std::uint64_t drawn : mixed_positions(60, 4)) {
    for (const Level level : kLevels) {
      const EngineChoice choice = engine.choose(drawn, level, {milliseconds(20)}, random);
      const int segment = checked_segment(choice, drawn);
      ASSERT_GE(segment, 0);
      const std::uint64_t after = drawn | segment_bit(segment);
      if (!is_safe(drawn)) {
        EXPECT_TRUE(find_completed_kanji(board_of(after))) << "missed the win in " << drawn;
        EXPECT_EQ(choice.value, Value::win);
        ++wins;
      } else if (safe_strokes(drawn) != 0) {
        EXPECT_TRUE(is_safe(after)) << "gave the opponent a win in " << drawn;
        ++safe_choices;
      } else {
        EXPECT_EQ(choice.value, Value::loss);
        ++no_safe_stroke;
      }
    }
  }
  EXPECT_GT(wins, 10);
  EXPECT_GT(safe_choices, 30);
  EXPECT_GT(no_safe_stroke, 0);
}

// Late positions that the solver proves quickly, so that hard proves them
// within its time even in an instrumented build.
std::vector<std::uint64_t> quick_positions(int count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> positions;
  while (static_cast<int>(positions.size()) < count) {
    const std::uint64_t drawn = random_safe_position(12 + static_cast<int>(random() % 4), random);
    if (safe_strokes(drawn) != 0) positions.push_back(drawn);
  }
  return positions;
}

// The opponent's strokes that win after `drawn`, by the solver.
int winning_replies(std::uint64_t drawn) {
  int count = 0;
  for (std::uint64_t rest = safe_strokes(drawn); rest != 0; rest &= rest - 1) {
    count += solved(drawn | segment_bit(lowest_bit(rest))) == Value::loss ? 1 : 0;
  }
  return count;
}

int fewest_winning_replies(std::uint64_t drawn) {
  int fewest = kSegmentCount;
  for (std::uint64_t rest = safe_strokes(drawn); rest != 0; rest &= rest - 1) {
    const int count = winning_replies(drawn | segment_bit(lowest_bit(rest)));
    if (count < fewest) fewest = count;
  }
  return fewest;
}

// In a won position hard plays a winning stroke; in a lost one, the stroke
// that leaves the opponent the fewest winning replies; on one thread and on
// two sharing the table.
TEST(EngineChooser, HardKeepsAWonPositionWonAndReportsProvedValues) {
  for (const int threads : {1, 2}) {
    Engine engine;
    std::mt19937_64 random(8);
    int won = 0;
    int lost = 0;
    for (const std::uint64_t drawn : quick_positions(24, 15)) {
      const Value value = solved(drawn);
      const EngineChoice choice = engine.choose(drawn, Level::hard, {milliseconds(1000), 0, nullptr, threads}, random);
      const int segment = checked_segment(choice, drawn);
      ASSERT_GE(segment, 0);
      EXPECT_EQ(choice.value, value) << drawn;
      EXPECT_TRUE(is_safe(drawn | segment_bit(segment)));
      if (value == Value::win) {
        EXPECT_EQ(solved(drawn | segment_bit(segment)), Value::loss) << "let the win go in " << drawn;
        ++won;
      } else {
        EXPECT_EQ(winning_replies(drawn | segment_bit(segment)), fewest_winning_replies(drawn)) << drawn;
        ++lost;
      }
    }
    EXPECT_GT(won, 5);
    EXPECT_GT(lost, 2);
  }
}

// Under a node budget the hard level searches on one thread whatever it is
// offered, so a seed gives the same strokes and node counts.
TEST(EngineChooser, HardUnderANodeBudgetIsTheSameOnOneThreadOrTwo) {
  std::mt19937_64 positions(12);
  for (int round = 0; round < 4; ++round) {
    const std::uint64_t start = random_safe_position(9 + round, positions);
    std::vector<std::uint64_t> games[2];
    for (const int threads : {1, 2}) {
      Engine engine(kTestTable, nullptr);
      std::mt19937_64 random(99);
      std::uint64_t drawn = start;
      while (is_safe(drawn) && safe_strokes(drawn) != 0) {
        const EngineChoice choice =
            engine.choose(drawn, Level::hard, {milliseconds(0), 30'000, nullptr, threads}, random);
        drawn |= segment_bit(segment_of(choice.stroke));
        games[threads - 1].push_back(drawn);
        games[threads - 1].push_back(engine.last_nodes());
      }
    }
    EXPECT_EQ(games[0], games[1]) << start;
  }
}

// Without time to prove anything, hard still plays a safe stroke at once.
// The positions have Player 2 to move, which the opening book never answers.
TEST(EngineChooser, HardWithoutTimeStillPlaysSafe) {
  // Without the book or the table of known values, which would prove these
  // positions won or lost.
  Engine engine(kTestTable, nullptr, nullptr);
  std::mt19937_64 random(1);
  for (const int strokes : {1, 3, 5}) {
    const std::uint64_t drawn = random_safe_position(strokes, random);
    const EngineChoice choice = engine.choose(drawn, Level::hard, {milliseconds(0)}, random);
    const int segment = checked_segment(choice, drawn);
    ASSERT_GE(segment, 0);
    EXPECT_EQ(choice.value, Value::unknown);
    EXPECT_TRUE(is_safe(drawn | segment_bit(segment)));
  }
}

// A fixed seed gives the same game: the levels that need no clock choose the same strokes.
TEST(EngineChooser, SameSeedSameChoices) {
  for (const Level level : {Level::easy, Level::medium}) {
    std::vector<Move> first;
    std::vector<Move> second;
    for (std::vector<Move>* strokes : {&first, &second}) {
      Engine engine(kTestTable);
      std::mt19937_64 random(2026);
      std::uint64_t drawn = 0;
      while (is_safe(drawn)) {
        const EngineChoice choice = engine.choose(drawn, level, {milliseconds(1000)}, random);
        strokes->push_back(choice.stroke);
        drawn |= segment_bit(segment_of(choice.stroke));
      }
    }
    EXPECT_EQ(first, second);
    EXPECT_GT(first.size(), 10U);
  }
}

// The strokes of seed 1 from the empty grid, the same on every platform the
// tests run on (transcripts of games with a fixed seed depend on it).
TEST(EngineChooser, SeedOnePlaysTheSameStrokesEverywhere) {
  struct Case {
    Level level;
    std::vector<Move> strokes;
  };
  const Case cases[] = {
      {Level::easy, {{4, 0, 4, 1}, {0, 0, 1, 0}, {3, 3, 3, 4}, {2, 3, 2, 4}, {1, 0, 2, 0}, {4, 1, 4, 2}}},
      {Level::medium, {{3, 1, 3, 2}, {0, 2, 0, 3}, {2, 3, 3, 3}, {0, 0, 1, 0}, {2, 3, 2, 4}, {1, 0, 1, 1}}},
  };
  for (const Case& c : cases) {
    Engine engine(kTestTable);
    std::mt19937_64 random(1);
    std::uint64_t drawn = 0;
    std::vector<Move> played;
    for (std::size_t i = 0; i < c.strokes.size(); ++i) {
      const EngineChoice choice = engine.choose(drawn, c.level, {milliseconds(1000)}, random);
      played.push_back(choice.stroke);
      drawn |= segment_bit(segment_of(choice.stroke));
    }
    EXPECT_EQ(played, c.strokes);
  }
}

// Gives the values it was made with, in order.
class ScriptedGenerator {
 public:
  using result_type = std::uint64_t;
  explicit ScriptedGenerator(std::vector<std::uint64_t> values) : values_(std::move(values)) {}
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return ~result_type{0}; }
  result_type operator()() { return values_.at(next_++); }
  std::size_t used() const { return next_; }

 private:
  std::vector<std::uint64_t> values_;
  std::size_t next_ = 0;
};

TEST(EngineRandomPick, RedrawsExactlyTheValuesOfTheIncompleteRun) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  struct Case {
    std::uint64_t count;
    std::vector<std::uint64_t> draws;
    std::uint64_t expected;
    std::size_t draws_used;
  };
  const Case cases[] = {
      // 2^64 = 3 * k + 1: only 0 is drawn again.
      {3, {0, 0, 7}, 1, 3},
      {3, {1}, 1, 1},
      // 2^64 mod (2^63 + 1) = 2^63 - 1: everything below it is drawn again.
      {kHalf + 1, {kHalf - 2, 5, kHalf - 1}, kHalf - 1, 3},
      {kHalf + 1, {~std::uint64_t{0}}, kHalf - 2, 1},
      // A power of two divides 2^64: nothing is drawn again.
      {8, {0}, 0, 1},
      {1, {12345}, 0, 1},
  };
  for (const Case& c : cases) {
    ScriptedGenerator random(c.draws);
    EXPECT_EQ(pick_below(random, c.count), c.expected) << c.count;
    EXPECT_EQ(random.used(), c.draws_used) << c.count;
  }
}

TEST(EngineRandomPick, PicksEverySetBit) {
  std::mt19937_64 random(3);
  const std::uint64_t bits = 0x8000'0010'0000'0101U;
  std::uint64_t seen = 0;
  for (int i = 0; i < 200; ++i) {
    const int bit = pick_bit(random, bits);
    ASSERT_NE(bits & segment_bit(bit), 0U);
    seen |= segment_bit(bit);
  }
  EXPECT_EQ(seen, bits);
}

}  // namespace
}  // namespace kanji
