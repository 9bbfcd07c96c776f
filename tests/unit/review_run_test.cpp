// The review beside the screen: its verdicts come from its thread once it
// has finished, within a node budget here, and abandoning it stops it at once.
#include "tui/review_run.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/game_text.hpp"

namespace kanji {
namespace {

// 下 upside down at the top left but its short stroke 0 1 1 1, two strokes
// apart; then Player 1's 3 4 4 4 and Player 2's 3 3 4 3 each leave 0 1 1 1
// to the other, and Player 1 completes 下 with it.
constexpr const char* kTwoWinsThrownAway = "0212-4344-1222-3040-1011-1112-3444-3343-0111";

TEST(ReviewRun, HandsBackTheVerdictsOnceItHasFinished) {
  const Match match = *read_game_text(kTwoWinsThrownAway).match;
  ReviewRun review(100000);
  EXPECT_FALSE(review.result().has_value()) << "nothing started, nothing to hand back";
  review.start(match, 3);
  EXPECT_TRUE(review.covers(3));
  EXPECT_FALSE(review.covers(4));
  std::optional<std::vector<ReviewedStroke>> strokes;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!(strokes = review.result()) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(strokes.has_value());
  EXPECT_FALSE(review.covers(3)) << "handed back once";
  ASSERT_EQ(strokes->size(), 9U);
  EXPECT_EQ((*strokes)[6].stroke, (Move{3, 4, 4, 4}));
  EXPECT_EQ((*strokes)[6].verdict, StrokeVerdict::threw_the_win_away);
  EXPECT_EQ((*strokes)[7].verdict, StrokeVerdict::threw_the_win_away);
  EXPECT_EQ((*strokes)[8].verdict, StrokeVerdict::kept_the_win);
}

TEST(ReviewRun, AbandoningItReturnsAtOnce) {
  ReviewRun review;
  review.start(*read_game_text("1121-0010").match, 1);
  const auto before = std::chrono::steady_clock::now();
  review.abandon();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  EXPECT_FALSE(review.running());
  EXPECT_FALSE(review.covers(1));
  EXPECT_FALSE(review.result().has_value());
}

}  // namespace
}  // namespace kanji
