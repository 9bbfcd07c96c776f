// The review of a game: each stroke's verdict from its values before and
// after, checked against a plain recursion on games that end in late
// positions, mistakes included.
#include "game/review.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine_plain_game.hpp"

namespace kanji {
namespace {

TEST(Review, TheVerdictFollowsFromTheValuesBeforeAndAfter) {
  struct Case {
    Value before;
    Value after;
    StrokeVerdict verdict;
  };
  const Case cases[] = {
      {Value::win, Value::win, StrokeVerdict::kept_the_win},
      {Value::win, Value::loss, StrokeVerdict::threw_the_win_away},
      {Value::loss, Value::loss, StrokeVerdict::lost_anyway},
      {Value::win, Value::unknown, StrokeVerdict::not_known},
      {Value::unknown, Value::loss, StrokeVerdict::not_known},
      {Value::unknown, Value::unknown, StrokeVerdict::not_known},
  };
  for (const Case& c : cases) EXPECT_EQ(verdict_of(c.before, c.after), c.verdict);
  EXPECT_EQ(verdict_words(StrokeVerdict::threw_the_win_away, kEnglishWords), "threw the win away");
  EXPECT_EQ(verdict_words(StrokeVerdict::not_known, kEnglishWords), "not known");
}

Value plain_value_of(std::uint64_t drawn, const std::vector<Move>& strokes) {
  SegmentBoard board = board_of(drawn);
  return mover_wins(board, strokes) ? Value::win : Value::loss;
}

// A game through the late position `late`, then on to its win by random
// strokes, so that some throw a win away.
Match game_through(std::uint64_t late, std::mt19937_64& random) {
  Match match;
  for (std::uint64_t rest = late; rest != 0; rest &= rest - 1) match.play(segment_move(lowest_bit(rest)));
  while (!match.over()) {
    std::vector<int> undrawn;
    for (int segment = 0; segment < kSegmentCount; ++segment) {
      if ((match.drawn() & segment_bit(segment)) == 0) undrawn.push_back(segment);
    }
    const int segment = undrawn[static_cast<std::size_t>(random() % undrawn.size())];
    match.play(segment_move(segment));
  }
  return match;
}

// Where the review proves a late stroke's values, they are the plain
// recursion's, and every stroke from the late position on is proved; among
// the games some stroke throws a win away and the last always keeps it.
TEST(Review, LateStrokesAreJudgedAsThePlainRecursionJudgesThem) {
  const std::vector<Move> strokes = legal_strokes();
  std::mt19937_64 random(11);
  GameReviewer reviewer(std::size_t{1} << 22);
  int mistakes = 0;
  for (const std::uint64_t late : late_positions(6, 5, 17)) {
    const Match match = game_through(late, random);
    const int first_late = count_bits(late);
    ReviewLimits limits;
    limits.nodes = 2'000'000;
    limits.threads = 1;
    const std::vector<ReviewedStroke> reviewed = reviewer.review(match, limits);
    ASSERT_EQ(static_cast<int>(reviewed.size()), match.stroke_count());
    std::uint64_t drawn = 0;
    for (int index = 0; index < match.stroke_count(); ++index) {
      const ReviewedStroke& stroke = reviewed[static_cast<std::size_t>(index)];
      EXPECT_TRUE(stroke.stroke == match.stroke(index).stroke);
      const std::uint64_t before = drawn;
      drawn |= segment_bit(segment_of(stroke.stroke));
      if (index < first_late) continue;
      const Value want_before = plain_value_of(before, strokes);
      const bool wins_now = index + 1 == match.stroke_count();
      const Value want_after =
          wins_now ? Value::win : (plain_value_of(drawn, strokes) == Value::win ? Value::loss : Value::win);
      EXPECT_EQ(stroke.before, want_before) << "stroke " << index + 1 << " of game through " << late;
      EXPECT_EQ(stroke.after, want_after) << "stroke " << index + 1 << " of game through " << late;
      EXPECT_EQ(stroke.verdict, verdict_of(want_before, want_after));
      if (stroke.verdict == StrokeVerdict::threw_the_win_away) ++mistakes;
    }
    EXPECT_EQ(reviewed.back().verdict, StrokeVerdict::kept_the_win);
  }
  EXPECT_GT(mistakes, 0);
}

}  // namespace
}  // namespace kanji
