// The computer as Player 1 at the hard level with the default thinking time
// never loses, whatever Player 2 plays: random strokes, or the engine's own
// best defence.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "engine/bits.hpp"
#include "engine/random_pick.hpp"
#include "engine/safety.hpp"
#include "game/computer.hpp"
#include "game/match.hpp"

namespace kanji {
namespace {

// Plays one game to its end and gives the winner.
template <typename SecondPlayer>
Player play_out(Computer& first, SecondPlayer second) {
  Match match;
  while (!match.over()) {
    const Move stroke = match.to_move() == Player::one ? first.choose(match).stroke : second(match);
    EXPECT_TRUE(accepted(match.play(stroke).verdict));
  }
  return match.win()->winner;
}

TEST(FirstPlayer, WinsAgainstRandomStrokes) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Computer first(ComputerSettings{Level::hard, kDefaultThink, 0, seed});
    std::mt19937_64 random(seed * 7919);
    // Mostly safe strokes, as a player who looks ahead one stroke would
    // draw, and now and then any undrawn stroke at all.
    const auto random_stroke = [&](const Match& match) {
      const std::uint64_t undrawn = kAllSegments & ~match.drawn();
      const std::uint64_t safe = safe_strokes(match.drawn());
      const bool any = safe == 0 || random() % 8 == 0;
      return segment_move(pick_bit(random, any ? undrawn : safe));
    };
    EXPECT_EQ(play_out(first, random_stroke), Player::one) << "seed " << seed;
  }
}

TEST(FirstPlayer, WinsAgainstTheEnginesBestDefence) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    Computer first(ComputerSettings{Level::hard, kDefaultThink, 0, seed});
    Computer second(ComputerSettings{Level::hard, std::chrono::milliseconds(300), 0, seed + 100});
    EXPECT_EQ(play_out(first, [&](const Match& match) { return second.choose(match).stroke; }), Player::one)
        << "seed " << seed;
  }
}

}  // namespace
}  // namespace kanji
