// The match: every outcome of a move, wins with their kanji, undo, and the computer's stroke.
#include "game/match.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/computer.hpp"

namespace kanji {
namespace {

// Plays the moves in order on a fresh match and returns it by value. Each move must be accepted,
// meaning drawn or won; a refusal is recorded as a test failure but the remaining moves are still
// played. Later tests copy the returned match as a shared starting point.
Match played(const std::vector<Move>& moves) {
  Match match;
  for (const Move& move : moves) EXPECT_TRUE(accepted(match.play(move).verdict));
  return match;
}

// 山 upright in the top-left window, its six strokes as entered.
const std::vector<Move> kMountainTopLeft = {{0, 1, 0, 2}, {0, 2, 1, 2}, {1, 0, 1, 1},
                                            {1, 1, 1, 2}, {1, 2, 2, 2}, {2, 1, 2, 2}};

// Each case plays one move on a copy of a fixed starting match. It checks the verdict and the
// normal-form stroke that the outcome reports, even for refused moves. The last stroke of
// kMountainTopLeft completes 山, so `finished` is over and any further move, legal or not, gets
// game_over.
TEST(Match, EachMoveHasOneOutcome) {
  const Match after_one = played({{1, 1, 2, 1}});
  Match finished = played(kMountainTopLeft);
  ASSERT_TRUE(finished.over());
  const struct {
    const char* about;
    Match match;
    Move move;
    Verdict verdict;
    // The reported stroke has each coordinate pair sorted on its own, so x1 <= x2 and y1 <= y2.
    // For example, the diagonal {1,2,2,1} is reported as {1,1,2,2}.
    Move normal;
  } cases[] = {
      {"a stroke", after_one, {4, 4, 4, 3}, Verdict::drawn, {4, 3, 4, 4}},
      {"off the grid", after_one, {4, 0, 5, 0}, Verdict::off_grid, {4, 0, 5, 0}},
      {"negative", after_one, {-1, 0, 0, 0}, Verdict::off_grid, {-1, 0, 0, 0}},
      {"a word that was no number", after_one, {99, 1, 2, 1}, Verdict::off_grid, {2, 1, 99, 1}},
      {"a diagonal", after_one, {1, 2, 2, 1}, Verdict::not_neighbours, {1, 1, 2, 2}},
      {"length zero", after_one, {2, 2, 2, 2}, Verdict::not_neighbours, {2, 2, 2, 2}},
      {"two units long", after_one, {0, 0, 2, 0}, Verdict::not_neighbours, {0, 0, 2, 0}},
      {"drawn already, ends swapped", after_one, {2, 1, 1, 1}, Verdict::already_drawn, {1, 1, 2, 1}},
      {"after the win", finished, {4, 4, 4, 3}, Verdict::game_over, {4, 3, 4, 4}},
      {"after the win, a bad move too", finished, {9, 9, 9, 9}, Verdict::game_over, {9, 9, 9, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    // Each case plays on its own copy, so c.match keeps the state from before the move for the
    // comparisons below.
    Match match = c.match;
    const Outcome outcome = match.play(c.move);
    EXPECT_EQ(outcome.verdict, c.verdict);
    EXPECT_EQ(outcome.stroke, c.normal);
    // A refused move changes nothing; a drawn one is the other player's turn.
    const int added = accepted(c.verdict) ? 1 : 0;
    // Only an accepted move adds a stroke: "a stroke" on after_one goes from 1 stroke to 2.
    EXPECT_EQ(match.stroke_count(), c.match.stroke_count() + added);
    // drawn() is a bit set over segments. An accepted move ORs in its segment's bit, and a refused
    // move leaves the set equal.
    EXPECT_EQ(match.drawn(), c.match.drawn() | (added != 0 ? segment_bit(segment_of(c.normal)) : 0));
    // After one stroke by Player 1, Player 2 is to move. An accepted move such as "a stroke" hands
    // the turn back to Player 1.
    EXPECT_EQ(match.to_move(), added != 0 ? opponent(c.match.to_move()) : c.match.to_move());
  }
}

TEST(Match, StrokesKeepTheirOrderAndPlayer) {
  // Strokes are stored in normal form, so {2,1,1,1} is kept as {1,1,2,1}. Players alternate
  // starting with Player 1.
  const Match match = played({{2, 1, 1, 1}, {0, 1, 0, 0}, {3, 4, 4, 4}});
  ASSERT_EQ(match.stroke_count(), 3);
  const PlayedStroke expected[] = {
      {{1, 1, 2, 1}, Player::one}, {{0, 0, 0, 1}, Player::two}, {{3, 4, 4, 4}, Player::one}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(match.stroke(i).stroke, expected[i].stroke) << i;
    EXPECT_EQ(match.stroke(i).player, expected[i].player) << i;
    EXPECT_EQ(match.drawn_by(expected[i].stroke), expected[i].player) << i;
  }
  EXPECT_EQ(match.last_stroke()->stroke, (Move{3, 4, 4, 4}));
  // A segment nobody has drawn has no player.
  EXPECT_EQ(match.drawn_by(Move{0, 0, 1, 0}), std::nullopt);
  // Three strokes have been drawn, so it is the second player's turn.
  EXPECT_EQ(match.to_move(), Player::two);
  EXPECT_FALSE(Match{}.last_stroke());
}

// Orders strokes by segment index so that two sets of strokes compare equal whatever order they
// were entered in.
std::vector<Move> sorted(std::vector<Move> strokes) {
  std::sort(strokes.begin(), strokes.end(),
            [](const Move& a, const Move& b) { return segment_index(a) < segment_index(b); });
  return strokes;
}

// Shapes from the rules, each drawn with its strokes as entered (any order),
// and what the win must say of it.
TEST(Match, AWinNamesItsKanjiTurnWindowAndStrokes) {
  // In each case every move but the last is only drawn, and the last wins. The window (x, y) spans
  // coordinates x..x+2 and y..y+2. The winner follows from alternation: a six-stroke 山 is won by
  // Player 2, a five-stroke 下 by Player 1.
  const struct {
    const char* about;
    std::vector<Move> moves;
    Player winner;
    Kanji kanji;
    int quarter_turns;
    WindowOrigin window;
  } cases[] = {
      {"山 upright, top left", kMountainTopLeft, Player::two, Kanji::mountain, 0, {0, 0}},
      {"下 bar on the left, bottom left",
       {{0, 2, 0, 3}, {0, 3, 0, 4}, {0, 3, 1, 3}, {1, 2, 1, 3}, {1, 3, 2, 3}},
       Player::one,
       Kanji::below,
       3,
       {0, 2}},
      {"下 bar on the right, top right",
       {{2, 1, 3, 1}, {3, 1, 3, 2}, {3, 1, 4, 1}, {4, 0, 4, 1}, {4, 1, 4, 2}},
       Player::one,
       Kanji::below,
       1,
       {2, 0}},
      {"山 bar on the right, bottom right, last stroke entered backwards",
       {{3, 2, 4, 2}, {2, 3, 3, 3}, {3, 3, 4, 3}, {3, 4, 4, 4}, {4, 2, 4, 3}, {4, 4, 4, 3}},
       Player::two,
       Kanji::mountain,
       3,
       {2, 2}},
      {"下 upright completed by its short stroke, after a stroke elsewhere",
       {{0, 4, 1, 4}, {2, 2, 3, 2}, {3, 2, 4, 2}, {3, 2, 3, 3}, {3, 3, 3, 4}, {3, 3, 4, 3}},
       Player::two,
       Kanji::below,
       0,
       {2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    Match match;
    for (std::size_t i = 0; i + 1 < c.moves.size(); ++i) {
      ASSERT_EQ(match.play(c.moves[i]).verdict, Verdict::drawn);
      EXPECT_FALSE(match.over());
    }
    ASSERT_EQ(match.play(c.moves.back()).verdict, Verdict::won);
    ASSERT_TRUE(match.win());
    const Win& win = *match.win();
    EXPECT_EQ(win.winner, c.winner);
    EXPECT_EQ(win.kanji, c.kanji);
    EXPECT_EQ(win.quarter_turns, c.quarter_turns);
    EXPECT_EQ(win.window.x, c.window.x);
    EXPECT_EQ(win.window.y, c.window.y);
    // The expected shape is the normalised strokes that lie inside the window. A stroke elsewhere,
    // such as {0,4,1,4} in the last case, is left out.
    std::vector<Move> shape;
    for (const Move& move : c.moves) {
      const Move stroke = normalize_move(move);
      if (stroke.x1 >= c.window.x && stroke.y1 >= c.window.y && stroke.x2 <= c.window.x + 2 &&
          stroke.y2 <= c.window.y + 2)
        shape.push_back(stroke);
    }
    // Only the first stroke_count entries of win.strokes are meaningful, so only they are
    // compared.
    EXPECT_EQ(sorted({win.strokes.begin(), win.strokes.begin() + win.stroke_count}), sorted(shape));
  }
}

TEST(Match, AMirroredBelowIsNoWin) {
  // These four strokes plus {1,2,2,2} form a mirror image of 下. Mirror images are not among the
  // recognised turns, so the fifth stroke only draws.
  Match match = played({{1, 1, 2, 1}, {2, 1, 3, 1}, {2, 1, 2, 2}, {2, 2, 2, 3}});
  EXPECT_EQ(match.play(Move{1, 2, 2, 2}).verdict, Verdict::drawn);
  EXPECT_FALSE(match.over());
}

TEST(Match, UndoTakesBackTheLastStrokeAndTheWin) {
  // Undoing the winning sixth stroke clears the win, returns the turn to Player 2 who drew it, and
  // frees its segment.
  Match match = played(kMountainTopLeft);
  ASSERT_TRUE(match.undo());
  EXPECT_FALSE(match.over());
  EXPECT_EQ(match.stroke_count(), 5);
  EXPECT_EQ(match.to_move(), Player::two);
  EXPECT_EQ(match.drawn_by(Move{2, 1, 2, 2}), std::nullopt);
  // The same stroke wins again, and so does the other player's after one more undo.
  EXPECT_EQ(Match(match).play(Move{2, 1, 2, 2}).verdict, Verdict::won);
  // Five more undos empty the match; a further undo has nothing to take and returns false.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(match.undo());
  EXPECT_FALSE(match.undo());
  EXPECT_EQ(match.drawn(), 0U);
  EXPECT_EQ(match.to_move(), Player::one);

  Match again = played(kMountainTopLeft);
  again.new_game();
  EXPECT_EQ(again.stroke_count(), 0);
  EXPECT_FALSE(again.over());
}

TEST(Match, TakingBackATurnStopsBeforeThatPlayersLastStroke) {
  // take_back_turn undoes strokes up to and including the given player's latest one, leaving that
  // player to move. With strokes by Players 1, 2, 1, taking back Player 2's turn leaves 1 stroke;
  // taking back Player 1's turn leaves 2.
  const Match three = played({{1, 1, 2, 1}, {0, 0, 1, 0}, {3, 3, 3, 4}});
  Match match = three;
  ASSERT_TRUE(take_back_turn(match, Player::two));
  EXPECT_EQ(match.stroke_count(), 1);
  EXPECT_EQ(match.to_move(), Player::two);
  match = three;
  ASSERT_TRUE(take_back_turn(match, Player::one));
  EXPECT_EQ(match.stroke_count(), 2);
  // Player 2 has drawn nothing yet: nothing to take back.
  match = played({{1, 1, 2, 1}});
  EXPECT_FALSE(take_back_turn(match, Player::two));
  EXPECT_EQ(match.stroke_count(), 1);
  // After the opponent's winning stroke, back to the loser's turn before it.
  match = played(kMountainTopLeft);
  // Player 1's last stroke in 山 is the fifth, so 4 strokes remain and the win is gone.
  ASSERT_TRUE(take_back_turn(match, Player::one));
  EXPECT_EQ(match.stroke_count(), 4);
  EXPECT_FALSE(match.over());
}

TEST(Match, IsASmallValue) {
  // A trivially copyable, small Match makes plain copies independent, which the copy below checks.
  static_assert(std::is_trivially_copyable_v<Match>);
  static_assert(sizeof(Match) <= 256);
  const Match before = played({{1, 1, 2, 1}});
  Match copy = before;
  copy.play(Move{0, 0, 1, 0});
  EXPECT_EQ(before.stroke_count(), 1);
}

TEST(Computer, PlaysALegalStrokeAndTakesAWin) {
  // One stroke short of 山, every level must find the winning stroke and report it as a win.
  const Match one_short = played({kMountainTopLeft.begin(), kMountainTopLeft.end() - 1});
  for (const Level level : {Level::easy, Level::medium, Level::hard}) {
    Computer computer(ComputerSettings{level, std::chrono::milliseconds(100), 0, 7});
    Match match = one_short;
    const EngineChoice choice = computer.choose(match);
    EXPECT_EQ(choice.value, Value::win);
    EXPECT_EQ(match.play(choice.stroke).verdict, Verdict::won);

    Match open = played({{1, 1, 2, 1}});
    // From an open position the chosen stroke must be legal and must not end the game.
    EXPECT_EQ(open.play(computer.choose(open).stroke).verdict, Verdict::drawn);
  }
}

// A node budget in place of the clock: the same seed gives the same strokes.
TEST(Computer, ANodeBudgetRepeatsTheHardLevelExactly) {
  // The time limit is zero and the third field sets a node budget, so the search length does not
  // depend on the clock.
  const ComputerSettings settings{Level::hard, std::chrono::nanoseconds(0), 20000, 11};
  std::vector<Move> first;
  std::vector<Move> second;
  // Two fresh computers with the same settings play a whole game each; their stroke sequences must
  // match.
  for (std::vector<Move>* strokes : {&first, &second}) {
    Computer computer(settings);
    Match match;
    while (!match.over()) {
      const Move stroke = computer.choose(match).stroke;
      ASSERT_TRUE(accepted(match.play(stroke).verdict));
      strokes->push_back(stroke);
    }
  }
  EXPECT_EQ(first, second);
}

TEST(Computer, AStopFlagEndsTheThinkingAtOnce) {
  // The stop flag is already set while the time limit is an hour. choose must still return quickly
  // with a legal stroke.
  Computer computer(ComputerSettings{Level::hard, std::chrono::hours(1), 0, 3});
  const std::atomic<bool> stop{true};
  const auto start = std::chrono::steady_clock::now();
  const Match empty;
  const EngineChoice choice = computer.choose(empty, &stop);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(validate_move(choice.stroke));
}

}  // namespace
}  // namespace kanji
