// The full-screen game without a terminal: commands on the match, the
// messages they leave, undo against the computer, typed strokes, clicks and
// the rules' pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/session.hpp"

namespace kanji {
namespace {

using Kind = Command::Kind;

// Seat flags for Player 1 and Player 2 in that order. The undo cases below describe the first flag
// set as the computer as Player 1 and the second as the computer as Player 2. With both false,
// every stroke comes from typed, clicked or cursor commands.
constexpr Seats kTwoPeople{{false, false}};
constexpr Seats kComputerTwo{{false, true}};
constexpr Seats kComputerOne{{true, false}};

// Direction::up only fills the direction slot so that `d` reaches the number field. click below
// fills the same two slots to reach its row and column.
Command digit(int d) { return {Kind::digit, Direction::up, d}; }
Command of(Kind kind) { return {kind}; }
Command click(int row, int column) { return {Kind::click, Direction::up, 0, {row, column}}; }

// Types `numbers` ("1121", "1 1 2 1") as digit and separator commands.
void type(Session& session, const std::string& numbers) {
  // Each character is one command through the same apply a key press uses, so "1 1 2 1" is seven
  // commands. Any character other than a space becomes digit(c - '0'), so '3' gives 3. The
  // trailing 1 is the value the rules test raises to 2 to get a second page.
  for (const char c : numbers) session.apply(c == ' ' ? of(Kind::separator) : digit(c - '0'), ScreenPoint{0, 0}, 1);
}

// One command with the same frame and trailing value that type uses.
void apply(Session& session, const Command& command) { session.apply(command, ScreenPoint{0, 0}, 1); }

TEST(Session, TypedStrokesAreJudgedByTheMatch) {
  const struct {
    const char* about;
    std::vector<std::string> typed;
    int strokes;
    Notice::Kind notice;
    Move stroke;
  } cases[] = {
      {"four numbers draw", {"1121"}, 1, Notice::Kind::drew, {1, 1, 2, 1}},
      {"with spaces", {"2 1 1 1"}, 1, Notice::Kind::drew, {1, 1, 2, 1}},
      {"drawn already, ends swapped", {"1121", "2111"}, 1, Notice::Kind::already_drawn, {1, 1, 2, 1}},
      {"a diagonal", {"1122"}, 0, Notice::Kind::not_neighbours, {1, 1, 2, 2}},
      {"two units", {"0020"}, 0, Notice::Kind::not_neighbours, {0, 0, 2, 0}},
      {"length zero", {"3333"}, 0, Notice::Kind::not_neighbours, {3, 3, 3, 3}},
      {"off the grid", {"4050"}, 0, Notice::Kind::off_grid, {4, 0, 5, 0}},
  };
  // Each case starts on a fresh two-person session. So "drawn already" types its first stroke in
  // the same case: 1121 draws, then 2111 names that stroke from its other end and is refused. The
  // refused stroke is still reported as 1 1 2 1, lower end first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    Session session(kTwoPeople);
    for (const std::string& numbers : c.typed) type(session, numbers);
    // The stroke count tells drawn from refused. It is 1 for the first three rows and 0 for the
    // diagonal 1122, the two-unit 0020, the zero-length 3333, and 4050, whose 5 lies past the
    // grid's 0 to 4.
    EXPECT_EQ(session.match().stroke_count(), c.strokes);
    EXPECT_EQ(session.notice().kind, c.notice);
    EXPECT_EQ(session.notice().stroke, c.stroke);
    // The fourth number ends the typing whether the stroke is drawn or refused, so no numbers
    // carry into the next stroke.
    EXPECT_TRUE(session.typed().empty());
  }
}

TEST(Session, TypingShowsItsNumbersUntilTheFourth) {
  Session session(kTwoPeople);
  // Spaces are separators and are not stored: "1 1 3" leaves three numbers, and erase drops only
  // the last, 3.
  type(session, "1 1 3");
  EXPECT_EQ(session.typed(), (std::vector<int>{1, 1, 3}));
  apply(session, of(Kind::erase));
  EXPECT_EQ(session.typed(), (std::vector<int>{1, 1}));
  type(session, "2");
  // 1 1 2 is three numbers again, one short of a stroke.
  EXPECT_EQ(session.match().stroke_count(), 0);
  type(session, " 1");
  ASSERT_EQ(session.match().stroke_count(), 1) << "the fourth number draws, no Enter needed";
  EXPECT_EQ(session.match().last_stroke()->stroke, (Move{1, 1, 2, 1}));
  EXPECT_TRUE(session.typed().empty());
  // A lone 3 is typed then cleared; the erase that follows finds the list empty and changes
  // nothing.
  type(session, "3");
  apply(session, of(Kind::clear));
  EXPECT_TRUE(session.typed().empty());
  apply(session, of(Kind::erase));
  EXPECT_TRUE(session.typed().empty()) << "nothing to erase is no fault";
}

TEST(Session, EnterAfterATypedStrokeDrawsNothingMore) {
  Session session(kTwoPeople);
  EXPECT_FALSE(session.typing());
  // typing() turns true with the first number and stays true after the fourth number draws. So the
  // Enter that follows is read by command_for as the end of the typing, not as a draw.
  type(session, "1");
  EXPECT_TRUE(session.typing());
  type(session, "121");
  ASSERT_EQ(session.match().stroke_count(), 1);
  // "1 1 2 1" and Enter, as in the dialogue: the Enter separates.
  EXPECT_TRUE(session.typing());
  apply(session, command_for(Key{Key::Kind::enter}, session.typing()));
  EXPECT_EQ(session.notice().kind, Notice::Kind::drew);
  EXPECT_FALSE(session.typing());
  // Now typing() is false, so Enter becomes a draw at the cursor. The cursor followed the typed
  // stroke to 1 1 2 1, so that draw is refused as already drawn.
  apply(session, command_for(Key{Key::Kind::enter}, session.typing()));
  EXPECT_EQ(session.notice().kind, Notice::Kind::already_drawn) << "a second Enter draws at the cursor";
}

TEST(Session, TheCursorDrawsAndFollowsTheStrokeDrawn) {
  Session session(kTwoPeople);
  // A new session's cursor stands on 1 2 2 2, so the first draw puts that stroke down for Player
  // 1. The second draw tries the same stroke for Player 2.
  apply(session, of(Kind::draw));
  EXPECT_EQ(session.match().last_stroke()->stroke, (Move{1, 2, 2, 2}));
  apply(session, of(Kind::draw));
  EXPECT_EQ(session.notice().kind, Notice::Kind::already_drawn);
  EXPECT_EQ(session.match().to_move(), Player::two) << "a refused stroke keeps the turn";
  // Player 2 types 4344 and the cursor moves onto that stroke. One step left gives 3 3 3 4, which
  // Player 1 then draws with the cursor.
  type(session, "4344");
  EXPECT_EQ(session.cursor().stroke(), (Move{4, 3, 4, 4}));
  apply(session, {Kind::move_cursor, Direction::left});
  apply(session, of(Kind::draw));
  EXPECT_EQ(session.match().last_stroke()->stroke, (Move{3, 3, 3, 4}));
  EXPECT_EQ(session.match().last_stroke()->player, Player::one);
}

TEST(Session, ClicksDrawWhereTheFrameStands) {
  Session session(kTwoPeople);
  const ScreenPoint frame{3, 10};
  // dot_point gives the dot's offset inside the frame. Adding the frame's row and column gives the
  // screen position of dot (2, 1); two columns further right is the bar between it and dot (3, 1).
  const ScreenPoint place = dot_point(2, 1);
  // Right of dot (2, 1): the stroke 2 1 3 1.
  session.apply(click(frame.row + place.row, frame.column + place.column + 2), frame, 1);
  ASSERT_EQ(session.match().stroke_count(), 1);
  EXPECT_EQ(session.match().last_stroke()->stroke, (Move{2, 1, 3, 1}));
  // Inside a square of the grid, nothing.
  session.apply(click(frame.row + place.row + 2, frame.column + place.column + 4), frame, 1);
  EXPECT_EQ(session.match().stroke_count(), 1);
  // In a window too small for the frame, a click draws nothing.
  session.apply(click(frame.row + place.row, frame.column + place.column + 2 - kUnitColumns), std::nullopt, 1);
  EXPECT_EQ(session.match().stroke_count(), 1);
}

// 下 upright in the top-left window by Player 1, Player 2 drawing elsewhere.
const std::vector<std::string> kPlayerOneWins = {"0010", "4344", "1020", "0414", "1011",
                                                 "3444", "1112", "0001", "1121"};

TEST(Session, AfterTheWinOnlyUndoAndANewGameChangeTheMatch) {
  Session session(kTwoPeople);
  // kPlayerOneWins alternates players. Player 1 draws the odd entries (0010, 1020, 1011, 1112,
  // 1121) and Player 2 the even ones (4344, 0414, 3444, 0001). The ninth entry, 1121, completes
  // the shape.
  for (const std::string& numbers : kPlayerOneWins) type(session, numbers);
  ASSERT_TRUE(session.match().over());
  EXPECT_EQ(session.match().win()->winner, Player::one);
  // Once the match is over, even a stroke that would be legal, 2232, is refused with game_over.
  type(session, "2232");
  EXPECT_EQ(session.notice().kind, Notice::Kind::game_over);
  // Undo takes back only the winning stroke, so the match reopens with Player 1, who drew it, to
  // move again.
  apply(session, of(Kind::undo));
  EXPECT_FALSE(session.match().over());
  EXPECT_EQ(session.match().to_move(), Player::one);
  // generation is read just before the new game, which must change it.
  const std::uint64_t generation = session.generation();
  apply(session, of(Kind::new_game));
  EXPECT_EQ(session.match().stroke_count(), 0);
  EXPECT_EQ(session.notice().kind, Notice::Kind::new_game);
  EXPECT_NE(session.generation(), generation);
}

TEST(Session, UndoAgainstTheComputerGoesBackToYourTurn) {
  const struct {
    const char* about;
    Seats seats;
    std::vector<std::string> human;  // the human's strokes, each answered by the computer's
    int strokes_left;
    Notice::Kind notice;
  } cases[] = {
      {"between two people, one stroke", kTwoPeople, {"0010", "4344"}, 1, Notice::Kind::taken_back},
      {"the computer as Player 2: its stroke and yours", kComputerTwo, {"0010", "4344"}, 2, Notice::Kind::taken_back},
      {"nothing drawn", kTwoPeople, {}, 0, Notice::Kind::nothing_to_take_back},
      {"the computer as Player 1, you have not drawn", kComputerOne, {}, 1, Notice::Kind::nothing_to_take_back},
      {"the computer as Player 1: back to your turn", kComputerOne, {"0010"}, 1, Notice::Kind::taken_back},
  };
  // The computer's strokes, in the order it is asked for them; no case uses more than the first
  // two.
  const Move answers[] = {{2, 2, 3, 2}, {0, 4, 1, 4}, {3, 0, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    Session session(c.seats);
    std::size_t answer = 0;
    // With the computer as Player 1, it opens before any human stroke. The same check after each
    // human stroke lets it answer.
    if (session.computer_to_move()) session.computer_drew(answers[answer++]);
    for (const std::string& numbers : c.human) {
      type(session, numbers);
      if (session.computer_to_move()) session.computer_drew(answers[answer++]);
    }
    const std::uint64_t generation = session.generation();
    apply(session, of(Kind::undo));
    // Worked counts. With the computer as Player 2, 0010, 2232, 4344, 0414 make four strokes, and
    // undo removes the last pair, leaving 2. With it as Player 1 and 0010 typed, 2232, 0010, 0414
    // make three, and undo leaves the computer's opening 1.
    EXPECT_EQ(session.match().stroke_count(), c.strokes_left);
    EXPECT_EQ(session.notice().kind, c.notice);
    // generation changes exactly when a stroke was taken back and stays put on
    // nothing_to_take_back.
    EXPECT_EQ(session.generation() != generation, c.notice == Notice::Kind::taken_back);
    EXPECT_FALSE(session.computer_to_move()) << "it is your turn after undo";
  }
}

TEST(Session, WhileTheComputerIsToMoveYourStrokesWait) {
  Session session(kComputerTwo);
  type(session, "0010");
  ASSERT_TRUE(session.computer_to_move());
  // While the computer owes its stroke, typed numbers and a cursor draw are both refused with
  // wait_for_computer. The count stays at the human's one stroke.
  type(session, "2232");
  apply(session, of(Kind::draw));
  EXPECT_EQ(session.notice().kind, Notice::Kind::wait_for_computer);
  EXPECT_EQ(session.match().stroke_count(), 1);
  // computer_drew is how the computer's stroke enters the session. Its notice names Player 2, and
  // the turn passes back to the human.
  session.computer_drew({2, 2, 3, 2});
  EXPECT_EQ(session.notice().kind, Notice::Kind::drew);
  EXPECT_EQ(session.notice().player, Player::two);
  EXPECT_FALSE(session.computer_to_move());
}

TEST(Session, TheRulesTurnTheirPagesAndGoBack) {
  Session session(kTwoPeople);
  // With 2 pages, rules opens page 0, one key turns to page 1, and a further key returns to the
  // board.
  session.apply(of(Kind::rules), ScreenPoint{0, 0}, 2);
  EXPECT_TRUE(session.showing_rules());
  EXPECT_EQ(session.rules_page(), 0);
  // redraw and none are passed over without turning a page.
  session.apply(of(Kind::redraw), ScreenPoint{0, 0}, 2);
  session.apply(of(Kind::none), ScreenPoint{0, 0}, 2);
  EXPECT_EQ(session.rules_page(), 0) << "a resize, or a mouse button let go, turns no page";
  session.apply(of(Kind::other), ScreenPoint{0, 0}, 2);
  session.apply(of(Kind::rules), ScreenPoint{0, 0}, 2);
  EXPECT_EQ(session.rules_page(), 0) << "a key with no command turns the last page back to the board";
  EXPECT_FALSE(session.showing_rules());
  session.apply(of(Kind::rules), ScreenPoint{0, 0}, 2);
  // On the rules, a digit turns the page and is not stored as a typed number. Draw on the last
  // page then closes the rules without drawing a stroke.
  session.apply(digit(1), ScreenPoint{0, 0}, 2);
  EXPECT_EQ(session.rules_page(), 1);
  EXPECT_TRUE(session.typed().empty()) << "a key on the rules is no number";
  session.apply(of(Kind::draw), ScreenPoint{0, 0}, 2);
  EXPECT_FALSE(session.showing_rules());
  EXPECT_EQ(session.match().stroke_count(), 0);
  session.apply(of(Kind::rules), ScreenPoint{0, 0}, 2);
  // quit takes effect with the rules showing, as on the board.
  session.apply(of(Kind::quit), ScreenPoint{0, 0}, 2);
  EXPECT_TRUE(session.quit()) << "q quits from the rules too";
}

}  // namespace
}  // namespace kanji
