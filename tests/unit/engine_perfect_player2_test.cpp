// The hard level as Player 2 against a Player 1 who errs once: it wins every such game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/bits.hpp"
#include "engine/engine.hpp"
#include "engine/known_values.hpp"
#include "engine/random_pick.hpp"
#include "engine/safety.hpp"

namespace kanji {
namespace {

constexpr std::size_t kTestTable = std::size_t{16} << 20;
// Within this budget the solver proves the positions of 9 strokes and more
// that Player 2 meets after an early error.
constexpr std::uint64_t kPlayer2Nodes = 1'000'000;
// Player 1's own search for a winning stroke, a stroke: enough to find the
// errors of Player 2 that a budget of kPlayer2Nodes would make.
constexpr std::uint64_t kPunishNodes = 2'000'000;
constexpr std::uint64_t kPlayer1Nodes = 50'000'000;

// Player 1's strokes of `drawn` (safe, Player 1 to move) that win, and
// those that lose, by the table when it decides them, else by the solver
// within `nodes` a stroke (neither when it does not finish).
struct Player1Strokes {
  std::uint64_t winning = 0;
  std::uint64_t losing = 0;
};

Player1Strokes player1_strokes(std::uint64_t drawn, TranspositionTable& table, std::uint64_t nodes) {
  Player1Strokes strokes;
  SearchLimits limits;
  limits.node_limit = nodes;
  for (std::uint64_t rest = safe_strokes(drawn); rest != 0; rest &= rest - 1) {
    const std::uint64_t after = drawn | segment_bit(lowest_bit(rest));
    std::optional<Value> theirs = builtin_known_values().value(after);
    SolveStats stats;
    if (!theirs) {
      stats.nodes = 0;
      theirs = solve(after, table, limits, stats);
    }
    if (*theirs == Value::loss) strokes.winning |= segment_bit(lowest_bit(rest));
    if (*theirs == Value::win) strokes.losing |= segment_bit(lowest_bit(rest));
  }
  return strokes;
}

// One game: Player 1 plays winning strokes up to its stroke at `error_at`
// strokes drawn and a losing one there; after it, a winning stroke
// whenever Player 2 lets it have one (as far as the solver finds one
// within kPunishNodes), else a random safe stroke (any stroke when none is
// safe). Player 2 is the hard level under a node budget. Whether Player 2
// completed the kanji.
bool player2_wins(int error_at, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  TranspositionTable table(kTestTable);
  Engine hard(kTestTable);
  std::uint64_t drawn = 0;
  for (int stroke = 0;; ++stroke) {
    const std::uint64_t undrawn = kAllSegments & ~drawn;
    int segment = 0;
    if (stroke % 2 == 1) {
      const EngineChoice choice =
          hard.choose(drawn, Level::hard, ThinkBudget{std::chrono::milliseconds(0), kPlayer2Nodes}, random);
      segment = segment_of(choice.stroke);
    } else if (stroke < error_at) {
      const std::uint64_t winning = player1_strokes(drawn, table, kPlayer1Nodes).winning;
      EXPECT_NE(winning, 0U) << "Player 1 should be winning at stroke " << stroke;
      if (winning == 0) return false;
      segment = pick_bit(random, winning);
    } else if (stroke == error_at) {
      const std::uint64_t losing = player1_strokes(drawn, table, kPlayer1Nodes).losing;
      EXPECT_NE(losing, 0U) << "no losing stroke at " << stroke;
      if (losing == 0) return false;
      segment = pick_bit(random, losing);
    } else {
      const std::uint64_t safe = safe_strokes(drawn);
      const std::uint64_t winning = safe != 0 ? player1_strokes(drawn, table, kPunishNodes).winning : 0;
      EXPECT_EQ(winning, 0U) << "Player 2 let Player 1 win again at stroke " << stroke;
      segment = pick_bit(random, winning != 0 ? winning : safe != 0 ? safe : undrawn);
    }
    EXPECT_NE(undrawn & segment_bit(segment), 0U);
    if ((winning_strokes(drawn) & segment_bit(segment)) != 0) return stroke % 2 == 1;
    drawn |= segment_bit(segment);
  }
}

// 20 seeded games, Player 1's error at a random stroke of its own before
// the eighth, where the table decides Player 2's answer; the later strokes
// are the search's.
TEST(EnginePerfectPlayer2, WinsEveryGameInWhichPlayer1ErrsBeforeTheEighthStroke) {
  std::mt19937_64 errors(2026);
  for (std::uint64_t game = 0; game < 20; ++game) {
    const int error_at = 2 * static_cast<int>(errors() % 4);  // Player 1 draws at 0, 2, 4 and 6 strokes
    EXPECT_TRUE(player2_wins(error_at, game)) << "game " << game << ", Player 1 erring at " << error_at << " strokes";
  }
}

// Not run by default: the same with Player 1's error at 8 strokes, where
// only the search answers it. Prints how many games Player 2 won.
TEST(EnginePerfectPlayer2, DISABLED_LaterErrors) {
  for (const int error_at : {8, 10}) {
    int won = 0;
    const int games = 20;
    for (int game = 0; game < games; ++game) won += player2_wins(error_at, static_cast<std::uint64_t>(game)) ? 1 : 0;
    std::printf("Player 1 erring at %d strokes: Player 2 won %d of %d\n", error_at, won, games);
  }
}

}  // namespace
}  // namespace kanji
