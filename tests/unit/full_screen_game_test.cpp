// The full-screen game without a terminal: keys and clicks become calls of
// the game (typed strokes, the cursor, undo and redo, the computer's
// answers), the rules' pages and the review.
#include "tui/full_screen_game.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_text.hpp"

namespace kanji {
namespace {

using Kind = Command::Kind;

// Easy level and 10 ms keep any search short; most tests hand the computer's stroke back
// themselves through answer_with.
constexpr ComputerSettings kComputer{Level::easy, std::chrono::milliseconds(10), 0, 1};
const Seats kTwoPeople = Seats::two_people();
// The flags pick the computer's seat: {false, true} puts it at Player 2, {true, false} at Player
// 1, as the cases below name them.
const Seats kComputerTwo = Seats::with_computer({false, true}, kComputer);
const Seats kComputerOne = Seats::with_computer({true, false}, kComputer);

// Command fields go in order (kind, direction, number, click point), so a digit or a click fills
// the direction before the field it needs.
Command digit(int d) { return {Kind::digit, Direction::up, d}; }
Command of(Kind kind) { return {kind}; }
Command click(int row, int column) { return {Kind::click, Direction::up, 0, {row, column}}; }

// Types `numbers` ("1121", "1 1 2 1") as digit and separator commands.
void type(FullScreenGame& game, const std::string& numbers) {
  // Each character that is not a space becomes a digit by c - '0', unchecked, so only digits and
  // spaces may be passed; the frame stands at the screen's origin.
  for (const char c : numbers) game.apply(c == ' ' ? of(Kind::separator) : digit(c - '0'), ScreenPoint{0, 0}, 1);
}

void apply(FullScreenGame& game, const Command& command) { game.apply(command, ScreenPoint{0, 0}, 1); }

// Hands the computer's turn back with `stroke`, as the loop does.
void answer_with(FullScreenGame& game, const Move& stroke) {
  // Dereferences the session's computer request, so call it only while the computer is to move;
  // the stroke goes back with that request's own generation.
  game.computer_drew(game.session().computer_request()->generation, stroke);
}

// Each case types into a fresh game and checks the last notice. The stroke reported is the one
// typed, except that 2 1 1 1 is reported in normal form as 1 1 2 1.
TEST(FullScreenGame, TypedStrokesAreJudgedByTheMatch) {
  const struct {
    const char* about;
    std::vector<std::string> typed;
    int strokes;
    Event::Kind notice;
    Verdict verdict;
    Move stroke;
  } cases[] = {
      {"four numbers draw", {"1121"}, 1, Event::Kind::drew, Verdict::drawn, {1, 1, 2, 1}},
      {"with spaces", {"2 1 1 1"}, 1, Event::Kind::drew, Verdict::drawn, {1, 1, 2, 1}},
      {"drawn already, ends swapped", {"1121", "2111"}, 1, Event::Kind::refused, Verdict::already_drawn, {1, 1, 2, 1}},
      {"a diagonal", {"1122"}, 0, Event::Kind::refused, Verdict::not_neighbours, {1, 1, 2, 2}},
      {"two units", {"0020"}, 0, Event::Kind::refused, Verdict::not_neighbours, {0, 0, 2, 0}},
      {"length zero", {"3333"}, 0, Event::Kind::refused, Verdict::not_neighbours, {3, 3, 3, 3}},
      {"off the grid", {"4050"}, 0, Event::Kind::refused, Verdict::off_grid, {4, 0, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    FullScreenGame game(kTwoPeople);
    for (const std::string& numbers : c.typed) type(game, numbers);
    EXPECT_EQ(game.match().stroke_count(), c.strokes);
    EXPECT_EQ(game.notice().kind, c.notice);
    EXPECT_EQ(game.notice().verdict, c.verdict);
    EXPECT_EQ(game.notice().stroke, c.stroke);
    // After the fourth number the typed numbers are gone, whether the stroke was drawn or refused.
    EXPECT_TRUE(game.typed().empty());
  }
}

TEST(FullScreenGame, TypingShowsItsNumbersUntilTheFourth) {
  FullScreenGame game(kTwoPeople);
  type(game, "1 1 3");
  EXPECT_EQ(game.typed(), (std::vector<int>{1, 1, 3}));
  apply(game, of(Kind::erase));
  EXPECT_EQ(game.typed(), (std::vector<int>{1, 1}));
  type(game, "2");
  EXPECT_EQ(game.match().stroke_count(), 0);
  // Spaces separate and are not numbers: 1 1 3, erased to 1 1, then 2 and 1, makes 1 1 2 1.
  type(game, " 1");
  ASSERT_EQ(game.match().stroke_count(), 1) << "the fourth number draws, no Enter needed";
  EXPECT_EQ(game.match().last_stroke()->stroke, (Move{1, 1, 2, 1}));
  EXPECT_TRUE(game.typed().empty());
  type(game, "3");
  apply(game, of(Kind::clear));
  EXPECT_TRUE(game.typed().empty());
  apply(game, of(Kind::erase));
  EXPECT_TRUE(game.typed().empty()) << "nothing to erase is no fault";
}

TEST(FullScreenGame, EnterAfterATypedStrokeDrawsNothingMore) {
  FullScreenGame game(kTwoPeople);
  EXPECT_FALSE(game.typing());
  type(game, "1");
  EXPECT_TRUE(game.typing());
  type(game, "121");
  ASSERT_EQ(game.match().stroke_count(), 1);
  // "1 1 2 1" and Enter, as in the dialogue: the Enter separates.
  EXPECT_TRUE(game.typing());
  // After the fourth number typing() is still true, so command_for makes this Enter a separator:
  // the notice stays drew and typing ends. The second Enter draws at the cursor, which stands on 1
  // 1 2 1.
  apply(game, command_for(Key{Key::Kind::enter}, game.typing()));
  EXPECT_EQ(game.notice().kind, Event::Kind::drew);
  EXPECT_FALSE(game.typing());
  apply(game, command_for(Key{Key::Kind::enter}, game.typing()));
  EXPECT_EQ(game.notice().verdict, Verdict::already_drawn) << "a second Enter draws at the cursor";
}

TEST(FullScreenGame, TheCursorDrawsAndFollowsTheStrokeDrawn) {
  FullScreenGame game(kTwoPeople);
  // The cursor starts on 1 2 2 2, so the first draw takes that stroke for Player 1, and drawing it
  // again is refused.
  apply(game, of(Kind::draw));
  EXPECT_EQ(game.match().last_stroke()->stroke, (Move{1, 2, 2, 2}));
  apply(game, of(Kind::draw));
  EXPECT_EQ(game.notice().verdict, Verdict::already_drawn);
  EXPECT_EQ(game.match().to_move(), Player::two) << "a refused stroke keeps the turn";
  type(game, "4344");
  // The cursor moves onto each stroke drawn, here Player 2's 4 3 4 4; one step left is the
  // vertical 3 3 3 4, which Player 1 then draws.
  EXPECT_EQ(game.cursor().stroke(), (Move{4, 3, 4, 4}));
  apply(game, {Kind::move_cursor, Direction::left});
  apply(game, of(Kind::draw));
  EXPECT_EQ(game.match().last_stroke()->stroke, (Move{3, 3, 3, 4}));
  EXPECT_EQ(game.match().last_stroke()->player, Player::one);
}

TEST(FullScreenGame, ClicksDrawWhereTheFrameStands) {
  FullScreenGame game(kTwoPeople);
  const ScreenPoint frame{3, 10};
  // dot_point gives the dot's place inside the frame, so each click adds the frame's origin.
  const ScreenPoint place = dot_point(2, 1);
  // Right of dot (2, 1): the stroke 2 1 3 1.
  game.apply(click(frame.row + place.row, frame.column + place.column + 2), frame, 1);
  ASSERT_EQ(game.match().stroke_count(), 1);
  EXPECT_EQ(game.match().last_stroke()->stroke, (Move{2, 1, 3, 1}));
  // Inside a square of the grid, nothing.
  game.apply(click(frame.row + place.row + 2, frame.column + place.column + 4), frame, 1);
  EXPECT_EQ(game.match().stroke_count(), 1);
  // In a window too small for the frame, a click draws nothing.
  game.apply(click(frame.row + place.row, frame.column + place.column + 2 - kUnitColumns), std::nullopt, 1);
  EXPECT_EQ(game.match().stroke_count(), 1);
}

// 下 upright in the top-left window by Player 1, Player 2 drawing elsewhere.
const std::vector<std::string> kPlayerOneWins = {"0010", "4344", "1020", "0414", "1011",
                                                 "3444", "1112", "0001", "1121"};

// Player 1's ninth stroke, 1 1 2 1, completes the kanji. Undo reopens the game, so n then asks
// first, and y starts a new generation.
TEST(FullScreenGame, AfterTheWinOnlyUndoAndANewGameChangeTheMatch) {
  FullScreenGame game(kTwoPeople);
  for (const std::string& numbers : kPlayerOneWins) type(game, numbers);
  ASSERT_TRUE(game.match().over());
  EXPECT_EQ(game.match().win()->winner, Player::one);
  type(game, "2232");
  EXPECT_EQ(game.notice().verdict, Verdict::game_over);
  apply(game, of(Kind::undo));
  EXPECT_FALSE(game.match().over());
  EXPECT_EQ(game.match().to_move(), Player::one);
  apply(game, of(Kind::new_game));
  EXPECT_EQ(game.question(), Question::new_game) << "the game is in progress again after undo";
  const std::uint64_t generation = game.session().generation();
  apply(game, of(Kind::yes));
  EXPECT_EQ(game.match().stroke_count(), 0);
  EXPECT_EQ(game.notice().kind, Event::Kind::new_game);
  EXPECT_NE(game.session().generation(), generation);
}

TEST(FullScreenGame, UndoAgainstTheComputerGoesBackToYourTurn) {
  const struct {
    const char* about;
    Seats seats;
    std::vector<std::string> human;  // the human's strokes, each answered by the computer's
    int strokes_left;
    Event::Kind notice;
  } cases[] = {
      {"between two people, one stroke", kTwoPeople, {"0010", "4344"}, 1, Event::Kind::undone},
      {"the computer as Player 2: its stroke and yours", kComputerTwo, {"0010", "4344"}, 2, Event::Kind::undone},
      {"nothing drawn", kTwoPeople, {}, 0, Event::Kind::nothing_to_undo},
      {"the computer as Player 1, you have not drawn", kComputerOne, {}, 1, Event::Kind::nothing_to_undo},
      {"the computer as Player 1: back to your turn", kComputerOne, {"0010"}, 1, Event::Kind::undone},
  };
  // Handed out in order, one per computer turn; no case needs more than these.
  const Move answers[] = {{2, 2, 3, 2}, {0, 4, 1, 4}, {3, 0, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    FullScreenGame game(c.seats);
    std::size_t answer = 0;
    // With the computer as Player 1 it draws first, before any human stroke.
    if (game.session().computer_to_move()) answer_with(game, answers[answer++]);
    for (const std::string& numbers : c.human) {
      type(game, numbers);
      if (game.session().computer_to_move()) answer_with(game, answers[answer++]);
    }
    const std::uint64_t generation = game.session().generation();
    apply(game, of(Kind::undo));
    // Against the computer as Player 2, undo takes back its answer and your stroke, leaving 2; as
    // Player 1 after your 0010 it takes back the answer and 0010, leaving its first stroke, which
    // alone is nothing of yours to undo.
    EXPECT_EQ(game.match().stroke_count(), c.strokes_left);
    EXPECT_EQ(game.notice().kind, c.notice);
    // The generation moves on exactly when something was taken back.
    EXPECT_EQ(game.session().generation() != generation, c.notice == Event::Kind::undone);
    EXPECT_FALSE(game.session().computer_to_move()) << "it is your turn after undo";
  }
}

TEST(FullScreenGame, UAndRTakeBackAndPutBack) {
  FullScreenGame game(kComputerTwo);
  type(game, "0010");
  answer_with(game, {2, 2, 3, 2});
  // Both R and r redo, so these letters work in either case.
  const auto key = [&game](char32_t c) { apply(game, command_for(Key{Key::Kind::character, c}, game.typing())); };
  key(U'u');
  EXPECT_EQ(game.match().stroke_count(), 0);
  EXPECT_EQ(game.notice().kind, Event::Kind::undone);
  key(U'R');
  EXPECT_EQ(game.match().stroke_count(), 2) << "your stroke and the computer's answer";
  EXPECT_EQ(game.notice().kind, Event::Kind::redone);
  key(U'r');
  EXPECT_EQ(game.notice().kind, Event::Kind::nothing_to_redo);
}

TEST(FullScreenGame, WhileTheComputerIsToMoveYourStrokesWait) {
  FullScreenGame game(kComputerTwo);
  type(game, "0010");
  ASSERT_TRUE(game.session().computer_to_move());
  // The typed stroke and the cursor's draw are both refused; the computer can then draw 2 2 3 2
  // itself, so the typed stroke was never drawn.
  type(game, "2232");
  apply(game, of(Kind::draw));
  EXPECT_EQ(game.notice().kind, Event::Kind::wait_for_computer);
  EXPECT_EQ(game.match().stroke_count(), 1);
  answer_with(game, {2, 2, 3, 2});
  EXPECT_EQ(game.notice().kind, Event::Kind::drew);
  EXPECT_EQ(game.notice().player, Player::two);
  EXPECT_FALSE(game.session().computer_to_move());
}

TEST(FullScreenGame, TheRulesTurnTheirPagesAndGoBack) {
  FullScreenGame game(kTwoPeople);
  // A resize or a release changes no page; then other followed by rules closes the rules, with the
  // page back at 0.
  game.apply(of(Kind::rules), ScreenPoint{0, 0}, 2);
  EXPECT_TRUE(game.showing_rules());
  EXPECT_EQ(game.rules_page(), 0);
  game.apply(of(Kind::redraw), ScreenPoint{0, 0}, 2);
  game.apply(of(Kind::none), ScreenPoint{0, 0}, 2);
  EXPECT_EQ(game.rules_page(), 0) << "a resize, or a mouse button let go, turns no page";
  game.apply(of(Kind::other), ScreenPoint{0, 0}, 2);
  game.apply(of(Kind::rules), ScreenPoint{0, 0}, 2);
  EXPECT_EQ(game.rules_page(), 0) << "a key with no command turns the last page back to the board";
  EXPECT_FALSE(game.showing_rules());
  game.apply(of(Kind::rules), ScreenPoint{0, 0}, 2);
  // On the rules a digit turns a page and is not typed, and draw closes them without drawing.
  game.apply(digit(1), ScreenPoint{0, 0}, 2);
  EXPECT_EQ(game.rules_page(), 1);
  EXPECT_TRUE(game.typed().empty()) << "a key on the rules is no number";
  game.apply(of(Kind::draw), ScreenPoint{0, 0}, 2);
  EXPECT_FALSE(game.showing_rules());
  EXPECT_EQ(game.match().stroke_count(), 0);
  game.apply(of(Kind::rules), ScreenPoint{0, 0}, 2);
  game.apply(of(Kind::quit), ScreenPoint{0, 0}, 2);
  EXPECT_TRUE(game.quit()) << "q quits from the rules too";
}

// Dereferences the parsed match, so the text must read as a game: strokes of four numbers joined
// by dashes.
Match game_of(const char* text) { return *read_game_text(text).match; }

// n throws a game away only when asked twice: once with n, once with y.
TEST(FullScreenGame, ANewGameInTheMiddleOfOneIsAskedAbout) {
  FullScreenGame game(kTwoPeople);
  const auto key = [&game](char32_t c) { apply(game, command_for(Key{Key::Kind::character, c}, game.typing())); };
  key(U'n');
  EXPECT_EQ(game.question(), Question::none) << "nothing drawn: nothing to lose, nothing asked";
  EXPECT_EQ(game.notice().kind, Event::Kind::new_game);
  type(game, "1121");
  type(game, "0010");
  // None of these answers acts as its own command: q does not quit, 1 is not typed, n does not ask
  // again.
  for (const char32_t answer : {U'x', U'n', U'q', U'1', U' '}) {
    SCOPED_TRACE(static_cast<char>(answer));
    key(U'n');
    EXPECT_EQ(game.question(), Question::new_game);
    key(answer);
    EXPECT_EQ(game.question(), Question::kept_game) << "any key but y keeps the game";
    EXPECT_EQ(game.match().stroke_count(), 2);
    EXPECT_FALSE(game.quit());
    EXPECT_TRUE(game.typed().empty()) << "the answer is no number";
  }
  // This u both ends the kept_game message and undoes, taking 0010 back.
  key(U'u');
  EXPECT_EQ(game.question(), Question::none) << "the answer is told until the next key";
  EXPECT_EQ(game.match().stroke_count(), 1) << "and keys act again";
  key(U'n');
  game.apply({Kind::redraw}, ScreenPoint{0, 0}, 1);
  EXPECT_EQ(game.question(), Question::new_game) << "a resize is no answer";
  // Capital Y answers yes as well.
  key(U'Y');
  EXPECT_EQ(game.question(), Question::none);
  EXPECT_EQ(game.match().stroke_count(), 0);
  EXPECT_EQ(game.notice().kind, Event::Kind::new_game);

  // A won game has nothing in progress to lose, so new_game starts at once.
  FullScreenGame won(kTwoPeople);
  for (const std::string& numbers : kPlayerOneWins) type(won, numbers);
  apply(won, of(Kind::new_game));
  EXPECT_EQ(won.question(), Question::none) << "a won game is over: a new one at once";
  EXPECT_EQ(won.match().stroke_count(), 0);
}

TEST(FullScreenGame, TheComputersWinningStrokeEndsTheQuestion) {
  // Player 2's four strokes of 下 at the top left wait for 1 1 2 1.
  FullScreenGame game(kComputerTwo);
  // Nine strokes, Player 1 first: Player 2's 0010, 1020, 1011 and 1112 leave 1 1 2 1 to finish the
  // kanji, with the computer as Player 2 to move.
  game.load(game_of("4344-0010-0414-1020-3444-1011-4041-1112-3040"));
  ASSERT_TRUE(game.session().computer_to_move());
  apply(game, of(Kind::new_game));
  ASSERT_EQ(game.question(), Question::new_game);
  // The question asked before the computer's answer is cleared once that stroke ends the match.
  answer_with(game, {1, 1, 2, 1});
  ASSERT_TRUE(game.match().over());
  EXPECT_EQ(game.question(), Question::none) << "no game in progress is left to ask about";
}

// Behind "Please enlarge the window" nothing may happen unseen.
TEST(FullScreenGame, ATooSmallWindowTakesOnlyQuitAndTheRules) {
  FullScreenGame game(kTwoPeople);
  type(game, "1121");
  const Cursor cursor = game.cursor();
  // A nullopt frame is the too-small window; each of these commands, the click and the cursor step
  // included, must leave the game as it was.
  for (const Command& command : {digit(0), of(Kind::draw), of(Kind::undo), of(Kind::redo), of(Kind::new_game),
                                 of(Kind::yes), click(3, 12), Command{Kind::move_cursor, Direction::left}}) {
    game.apply(command, std::nullopt, 1);
  }
  EXPECT_EQ(game.match().stroke_count(), 1);
  EXPECT_TRUE(game.typed().empty());
  EXPECT_EQ(game.cursor().stroke().x1, cursor.stroke().x1);
  EXPECT_EQ(game.cursor().stroke().y1, cursor.stroke().y1);
  EXPECT_EQ(game.question(), Question::none);
  // The notice is still the one from 1 1 2 1.
  EXPECT_EQ(game.notice().kind, Event::Kind::drew);
  game.apply(of(Kind::rules), std::nullopt, 2);
  EXPECT_TRUE(game.showing_rules()) << "? shows the rules, which fit any window";
  game.apply(of(Kind::other), std::nullopt, 2);
  EXPECT_EQ(game.rules_page(), 1) << "and their pages turn";
  game.apply(of(Kind::quit), std::nullopt, 2);
  EXPECT_TRUE(game.quit());
}

TEST(FullScreenGame, ALoadedGameGoesOnWhereItStood) {
  const struct {
    const char* about;
    Seats seats;
    const char* text;
    bool computer_to_move;
  } cases[] = {
      {"two people, Player 2 to move", kTwoPeople, "1121", false},
      {"the computer as Player 2, to move", kComputerTwo, "1121-0010-2232", true},
      {"the computer as Player 1, your turn", kComputerOne, "1121", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    FullScreenGame game(c.seats);
    // Loading keeps the text, asks the computer for a stroke only when its seat is to move, and
    // puts the cursor on the last stroke; in the third case the computer as Player 1 drew 1 1 2 1,
    // so it is the human's turn.
    game.load(game_of(c.text));
    EXPECT_EQ(write_game_text(game.match()), c.text);
    EXPECT_EQ(game.session().computer_to_move(), c.computer_to_move);
    EXPECT_EQ(game.session().computer_request().has_value(), c.computer_to_move);
    const Move last = game.match().stroke(game.match().stroke_count() - 1).stroke;
    const Move cursor = game.cursor().stroke();
    EXPECT_TRUE(cursor.x1 == last.x1 && cursor.y1 == last.y1 && cursor.x2 == last.x2 && cursor.y2 == last.y2)
        << "the cursor on the last stroke";
  }
}

// 下 upside down at the top left but its short stroke 0 1 1 1, two strokes
// apart, and Player 1's 3 4 4 4, which leaves 0 1 1 1 to Player 2.
constexpr const char* kWinThrownAway = "0212-4344-1222-3040-1011-1112-3444";

// Verdicts for each stroke of `game`, as a review hands them back.
std::vector<ReviewedStroke> verdicts_for(const FullScreenGame& game) {
  std::vector<ReviewedStroke> strokes;
  for (int index = 0; index < game.match().stroke_count(); ++index) {
    // The same values for every stroke; the review tests count and step through them, not their
    // content.
    strokes.push_back({game.match().stroke(index).stroke, Value::win, Value::loss, StrokeVerdict::threw_the_win_away});
  }
  return strokes;
}

bool same_stroke(const Move& a, const Move& b) { return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2; }

TEST(FullScreenGame, TheReviewStepsThroughTheStrokesAndLeavesTheGameAsItWas) {
  FullScreenGame game(kTwoPeople);
  apply(game, of(Kind::review));
  EXPECT_FALSE(game.reviewing()) << "no stroke, nothing to review";
  game.load(game_of(kWinThrownAway));
  // 1 2 is left unfinished, to check that the review keeps it.
  type(game, "12");
  const Move cursor = game.cursor().stroke();
  const Event notice = game.notice();
  apply(game, of(Kind::review));
  ASSERT_TRUE(game.reviewing());
  ASSERT_TRUE(game.review_request().has_value());
  // The id ties verdicts to this review: review_done with id + 1 is ignored below.
  const std::uint64_t id = *game.review_request();
  EXPECT_TRUE(game.reviewed().empty());
  EXPECT_EQ(game.shown_strokes(), 7);
  apply(game, {Kind::move_cursor, Direction::left});
  // Before the verdicts come, the stepping keys change nothing.
  EXPECT_EQ(game.shown_strokes(), 7) << "no steps before the verdicts";
  game.review_done(id + 1, verdicts_for(game));
  EXPECT_TRUE(game.reviewed().empty()) << "another review's verdicts are not these";
  game.review_done(id, verdicts_for(game));
  EXPECT_FALSE(game.review_request().has_value());
  ASSERT_EQ(game.reviewed().size(), 7U);
  // shown_strokes counts the strokes whose position is shown, from 0 for the empty board to 7 for
  // all of them.
  EXPECT_EQ(game.shown_strokes(), 7) << "the review opens on the last stroke";

  // Each key, and the stroke whose position is shown after it.
  const struct {
    const char* about;
    Key key;
    int shown;
  } steps[] = {
      {"left", Key{Key::Kind::left}, 6},
      {"h", Key{Key::Kind::character, U'h'}, 5},
      {"Home", Key{Key::Kind::home}, 0},
      {"left before the first stroke", Key{Key::Kind::left}, 0},
      {"right", Key{Key::Kind::right}, 1},
      {"l", Key{Key::Kind::character, U'L'}, 2},
      {"up does not step", Key{Key::Kind::up}, 2},
      {"End", Key{Key::Kind::end}, 7},
      {"right after the last stroke", Key{Key::Kind::right}, 7},
      {"left again", Key{Key::Kind::left}, 6},
  };
  for (const auto& step : steps) {
    apply(game, command_for(step.key, game.typing()));
    EXPECT_EQ(game.shown_strokes(), step.shown) << step.about;
  }
  // Nothing draws, takes back or starts anew while the review is on.
  for (const Command& command : {of(Kind::draw), digit(2), digit(1), of(Kind::undo), of(Kind::redo), of(Kind::new_game),
                                 of(Kind::yes), click(3 + 4, 4 + 3), of(Kind::analysis)}) {
    apply(game, command);
  }
  EXPECT_TRUE(game.reviewing());
  EXPECT_EQ(game.shown_strokes(), 6);
  EXPECT_EQ(write_game_text(game.match()), kWinThrownAway);
  EXPECT_EQ(game.question(), Question::none);
  EXPECT_FALSE(game.analysis());

  // 0x1B is the Escape character.
  apply(game, command_for(Key{Key::Kind::character, 0x1B}, game.typing()));
  EXPECT_FALSE(game.reviewing()) << "Escape leaves the review";
  // Leaving restores what the review found: all seven strokes, the cursor, the typed numbers and
  // the notice, with the verdicts dropped.
  EXPECT_EQ(game.shown_strokes(), 7);
  EXPECT_TRUE(same_stroke(game.cursor().stroke(), cursor));
  EXPECT_EQ(game.typed(), (std::vector<int>{1, 2})) << "the numbers typed before wait";
  EXPECT_EQ(game.notice().kind, notice.kind);
  EXPECT_TRUE(game.reviewed().empty());
  // 13 completes the waiting 1 2 into 1 2 1 3.
  type(game, "13");
  EXPECT_EQ(game.match().last_stroke()->stroke, (Move{1, 2, 1, 3})) << "and the game goes on";

  apply(game, of(Kind::review));
  ASSERT_TRUE(game.review_request().has_value());
  // The game now has eight strokes, so the review gets a new id.
  EXPECT_NE(*game.review_request(), id) << "a new review for the game as it is now";
  apply(game, command_for(Key{Key::Kind::character, U'v'}, game.typing()));
  EXPECT_FALSE(game.reviewing()) << "v leaves it too, before its verdicts";
  EXPECT_FALSE(game.review_request().has_value());
}

TEST(FullScreenGame, AReviewWithoutItsVerdictsShowsEachStrokeNotKnown) {
  FullScreenGame game(kTwoPeople);
  game.load(game_of("1121-0010"));
  apply(game, of(Kind::review));
  game.review_done(*game.review_request(), {});
  ASSERT_EQ(game.reviewed().size(), 2U);
  EXPECT_EQ(game.reviewed()[0].verdict, StrokeVerdict::not_known);
  EXPECT_EQ(game.reviewed()[1].stroke, (Move{0, 0, 1, 0}));
  EXPECT_EQ(game.reviewed()[1].verdict, StrokeVerdict::not_known);
}

TEST(FullScreenGame, TheReviewWaitsForNoTurnAndHoldsTheComputersStroke) {
  // While the computer is to move, and after the win.
  FullScreenGame game(kComputerTwo);
  // Seven strokes, so the computer as Player 2 is to move.
  game.load(game_of(kWinThrownAway));
  ASSERT_TRUE(game.session().computer_to_move());
  const std::uint64_t generation = game.session().computer_request()->generation;
  apply(game, of(Kind::review));
  ASSERT_TRUE(game.reviewing());
  // The answer comes with the request's generation while the review is open; it is not drawn, and
  // leaving the review asks for it again.
  game.computer_drew(generation, {0, 1, 1, 1});
  EXPECT_EQ(game.match().stroke_count(), 7) << "the computer's stroke waits for the review's end";
  apply(game, of(Kind::review));
  ASSERT_TRUE(game.session().computer_request().has_value()) << "and is asked for again";
  // 0 1 1 1 completes the upside-down kanji for Player 2, ending the match at eight strokes.
  answer_with(game, {0, 1, 1, 1});
  ASSERT_TRUE(game.match().over());

  apply(game, of(Kind::review));
  game.review_done(*game.review_request(), verdicts_for(game));
  EXPECT_EQ(game.shown_strokes(), 8);
  apply(game, of(Kind::rules));
  EXPECT_TRUE(game.showing_rules()) << "? shows the rules in the review";
  // With 1 as the last argument, as apply passes, a key with no command leaves the rules back into
  // the review.
  apply(game, of(Kind::other));
  EXPECT_FALSE(game.showing_rules());
  EXPECT_TRUE(game.reviewing()) << "and goes back to it";
  // Home steps to the empty board, so the review steps as before once the rules are closed.
  apply(game, command_for(Key{Key::Kind::home}, game.typing()));
  EXPECT_EQ(game.shown_strokes(), 0);
  apply(game, of(Kind::quit));
  EXPECT_TRUE(game.quit()) << "q quits from the review";
}

}  // namespace
}  // namespace kanji
