// The analysis beside the screen: its values come in from its thread for
// the position it was given, and abandoning it stops it at once.
#include "tui/analysis_run.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/segments.hpp"
#include "game/game_text.hpp"

namespace kanji {
namespace {

// 下 upside down at the top left but its short stroke 0 1 1 1, and two
// strokes apart: 0 1 1 1 wins for Player 1 to move, every other stroke
// leaves it to Player 2 and loses.
constexpr const char* kOneStrokeFromBelow = "0212-4344-1222-3040-1011-1112";

TEST(AnalysisRun, ProvesThePositionItWasGivenOnItsThread) {
  const std::uint64_t drawn = read_game_text(kOneStrokeFromBelow).match->drawn();
  AnalysisRun analysis;
  EXPECT_FALSE(analysis.covers(7));
  analysis.start(drawn, 7);
  EXPECT_TRUE(analysis.covers(7));
  EXPECT_FALSE(analysis.covers(8));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (analysis.running() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(analysis.running());
  const ProvedValues proved = analysis.proved();
  const std::uint64_t win = segment_bit(horizontal_segment(0, 1));
  EXPECT_EQ(proved.position, drawn);
  EXPECT_EQ(proved.wins, win);
  EXPECT_EQ(proved.losses, kAllSegments & ~drawn & ~win);
}

TEST(AnalysisRun, AbandoningAnEarlyPositionReturnsAtOnce) {
  AnalysisRun analysis;
  analysis.start(read_game_text("1121").match->drawn(), 1);
  const auto before = std::chrono::steady_clock::now();
  analysis.abandon();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  EXPECT_FALSE(analysis.running());
  EXPECT_FALSE(analysis.covers(1));
}

}  // namespace
}  // namespace kanji
