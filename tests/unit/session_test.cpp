// The session that every front end drives: strokes and their events, undo
// and redo for two people, against the computer on either side and with the
// computer on both, the computer's requests and their generations, new games.
#include "game/session.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_text.hpp"

namespace kanji {
namespace {

using Kind = Event::Kind;

// Shared settings for every computer seat in these tests; their seed is the one the first game of
// a session must use.
constexpr ComputerSettings kSettings{Level::easy, std::chrono::milliseconds(10), 0, 7};

// The two flags say which seats the computer takes: Player 1's, then Player 2's.
Seats computer_on(bool one, bool two) { return Seats::with_computer({one, two}, kSettings); }

// Compact text of the match for comparisons, strokes joined by dashes as in "1121-0001".
std::string text_of(const Session& session) { return write_game_text(session.match()); }

// Hands the computer's turn back with `stroke`, as a front end does.
Event answer(Session& session, const Move& stroke) {
  // With no pending request the test fails here and gets an empty Event back, so no empty optional
  // is dereferenced.
  const std::optional<ComputerRequest> request = session.computer_request();
  EXPECT_TRUE(request);
  return request ? session.computer_drew(request->generation, stroke) : Event{};
}

TEST(Session, StrokesAreJudgedByTheMatchAndSaidAsEvents) {
  const struct {
    const char* about;
    Move move;
    Kind kind;
    Verdict verdict;
    Move stroke;
  } cases[] = {
      {"drawn, in normal form", {2, 1, 1, 1}, Kind::drew, Verdict::drawn, {1, 1, 2, 1}},
      {"drawn already", {0, 0, 1, 0}, Kind::refused, Verdict::already_drawn, {0, 0, 1, 0}},
      {"a diagonal", {1, 1, 2, 2}, Kind::refused, Verdict::not_neighbours, {1, 1, 2, 2}},
      {"off the grid", {4, 0, 5, 0}, Kind::refused, Verdict::off_grid, {4, 0, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    // Each case starts a fresh session after the stroke 0 0 1 0, so Player 2 is to move and the
    // second case repeats that stroke to get it refused.
    Session session;
    session.play({0, 0, 1, 0});
    const std::uint64_t generation = session.generation();
    // A refused stroke still reports its mover and keeps the move as entered; only a drawn one
    // comes back in normal form, with the lower end first.
    const Event event = session.play(c.move);
    EXPECT_EQ(event.kind, c.kind);
    EXPECT_EQ(event.verdict, c.verdict);
    EXPECT_EQ(event.stroke, c.stroke);
    EXPECT_EQ(event.player, Player::two);
    EXPECT_EQ(session.last_event().kind, c.kind);
    EXPECT_EQ(session.generation() != generation, c.kind == Kind::drew) << "only a change of the match counts";
  }
}

TEST(Session, TheWinningStrokeIsAWinAndUndoAndRedoKeepIt) {
  Session session;
  const GameTextRead read = read_game_text("0102-0212-1011-1112-1222");
  ASSERT_TRUE(read.match);
  // Five strokes loaded, so the sixth, 2 1 2 2, is Player 2's and completes the shape.
  session.load(*read.match);
  const Event won = session.play({2, 1, 2, 2});
  EXPECT_EQ(won.kind, Kind::won);
  EXPECT_EQ(won.player, Player::two);
  // After the win any further stroke is refused as game_over rather than drawn.
  EXPECT_EQ(session.play({4, 3, 4, 4}).verdict, Verdict::game_over);
  EXPECT_FALSE(session.in_progress());
  EXPECT_EQ(session.undo().kind, Kind::undone);
  EXPECT_TRUE(session.in_progress());
  EXPECT_EQ(session.redo().kind, Kind::redone);
  ASSERT_TRUE(session.match().over());
  EXPECT_EQ(session.match().win()->winner, Player::two);
}

TEST(Session, BetweenTwoPeopleUndoAndRedoGoOneStrokeAtATime) {
  Session session;
  EXPECT_EQ(session.undo().kind, Kind::nothing_to_undo);
  EXPECT_EQ(session.redo().kind, Kind::nothing_to_redo);
  for (const Move& move : {Move{1, 1, 2, 1}, Move{0, 0, 0, 1}, Move{3, 4, 4, 4}}) session.play(move);
  // With two people, each undo takes back exactly one stroke: three drawn, two undone leaves
  // "1121".
  EXPECT_EQ(session.undo().count, 1);
  EXPECT_EQ(session.undo().count, 1);
  EXPECT_EQ(text_of(session), "1121");
  EXPECT_TRUE(session.can_redo());
  const Event redone = session.redo();
  EXPECT_EQ(redone.kind, Kind::redone);
  EXPECT_EQ(redone.count, 1);
  EXPECT_EQ(text_of(session), "1121-0001");
  EXPECT_EQ(session.match().stroke(1).player, Player::two);
  session.redo();
  EXPECT_EQ(text_of(session), "1121-0001-3444");
  EXPECT_EQ(session.redo().kind, Kind::nothing_to_redo);

  // A new stroke clears what could be redone.
  session.undo();
  // Drawing after an undo discards the redo list, so the undone 3 4 4 4 is gone for good.
  session.play({2, 2, 2, 3});
  EXPECT_FALSE(session.can_redo());
  EXPECT_EQ(session.redo().kind, Kind::nothing_to_redo);
  EXPECT_EQ(text_of(session), "1121-0001-2223");
}

TEST(Session, AgainstTheComputerUndoAndRedoGoFromTurnToTurnOfThePerson) {
  // The computer as Player 2, then as Player 1.
  Session second(computer_on(false, true));
  EXPECT_FALSE(second.computer_request());
  EXPECT_FALSE(second.can_undo());
  EXPECT_EQ(second.undo().kind, Kind::nothing_to_undo);
  second.play({1, 1, 2, 1});
  // On the computer's turn a person's stroke is not drawn; the event only says to wait.
  EXPECT_EQ(second.play({0, 0, 1, 0}).kind, Kind::wait_for_computer) << "the computer's turn";
  EXPECT_EQ(answer(second, {0, 0, 1, 0}).kind, Kind::drew);
  second.play({3, 4, 4, 4});
  answer(second, {4, 3, 4, 4});
  EXPECT_EQ(text_of(second), "1121-0010-3444-4344");

  // Against the computer, one undo takes back the person's stroke and the computer's reply
  // together, so the person is to move again.
  Event undone = second.undo();
  EXPECT_EQ(undone.count, 2);
  EXPECT_EQ(text_of(second), "1121-0010");
  EXPECT_EQ(second.match().to_move(), Player::one);
  undone = second.undo();
  EXPECT_EQ(undone.count, 2);
  EXPECT_EQ(text_of(second), "");
  EXPECT_EQ(second.undo().kind, Kind::nothing_to_undo);

  Event redone = second.redo();
  EXPECT_EQ(redone.count, 2);
  EXPECT_EQ(text_of(second), "1121-0010");
  redone = second.redo();
  EXPECT_EQ(redone.count, 2);
  EXPECT_EQ(text_of(second), "1121-0010-3444-4344");
  EXPECT_FALSE(second.computer_request()) << "the person's turn again";

  Session first(computer_on(true, false));
  ASSERT_TRUE(first.computer_request()) << "the computer opens";
  EXPECT_EQ(first.computer_request()->player, Player::one);
  answer(first, {1, 1, 2, 1});
  // The computer's opening stroke alone cannot be undone, since undo goes back to a turn of the
  // person.
  EXPECT_FALSE(first.can_undo()) << "the person has drawn nothing yet";
  first.play({0, 0, 1, 0});
  answer(first, {3, 4, 4, 4});
  // Undo stops before the computer's opening 1 1 2 1, and it is then the person's turn, so there
  // is no request.
  undone = first.undo();
  EXPECT_EQ(undone.count, 2);
  EXPECT_EQ(text_of(first), "1121");
  EXPECT_FALSE(first.computer_request());
  EXPECT_EQ(first.redo().count, 2);
  EXPECT_EQ(text_of(first), "1121-0010-3444");
}

TEST(Session, TheComputerAgainstItselfTakesNothingBack) {
  Session session(computer_on(true, true));
  ASSERT_TRUE(session.computer_request());
  // The computer's first stroke has no pause; later strokes wait kWatchPause so that a watcher can
  // follow them.
  EXPECT_EQ(session.computer_request()->pause.count(), 0) << "the first stroke at once";
  answer(session, {1, 1, 2, 1});
  EXPECT_EQ(session.computer_request()->pause, kWatchPause);
  EXPECT_EQ(session.computer_request()->player, Player::two);
  EXPECT_FALSE(session.can_undo());
  // With no person at the keyboard, undo, redo and strokes from the keyboard are all refused.
  EXPECT_EQ(session.undo().kind, Kind::computer_plays_both);
  EXPECT_EQ(session.redo().kind, Kind::computer_plays_both);
  EXPECT_EQ(session.play({0, 0, 1, 0}).kind, Kind::wait_for_computer);
  EXPECT_EQ(text_of(session), "1121");
}

TEST(Session, AnAnswerNoLongerWantedIsDropped) {
  const struct {
    const char* about;
    void (*change)(Session&);
  } cases[] = {
      {"undo", [](Session& s) { s.undo(); }},
      {"a new game", [](Session& s) { s.new_game(); }},
      {"a change of seats", [](Session& s) { s.set_seats(computer_on(false, true)); }},
      {"a game loaded", [](Session& s) { s.load(*read_game_text("1121").match); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    Session session(computer_on(false, true));
    session.play({0, 0, 1, 0});
    const std::optional<ComputerRequest> request = session.computer_request();
    // The request carries its own copy of the match as it stood when the request was made.
    ASSERT_TRUE(request);
    EXPECT_EQ(write_game_text(request->match), "0010");
    c.change(session);
    const std::string before = text_of(session);
    // Every change in the table moves the generation on, so an answer for the old one is dropped
    // with Kind::none and the match is left as it was.
    EXPECT_EQ(session.computer_drew(request->generation, {3, 4, 4, 4}).kind, Kind::none);
    EXPECT_EQ(text_of(session), before);
  }
  // And a second answer to the same request.
  Session session(computer_on(false, true));
  session.play({0, 0, 1, 0});
  const std::uint64_t generation = session.computer_request()->generation;
  EXPECT_EQ(session.computer_drew(generation, {3, 4, 4, 4}).kind, Kind::drew);
  // The first answer drew a stroke and so moved the generation on, and a second answer for the
  // same request is dropped.
  EXPECT_EQ(session.computer_drew(generation, {4, 3, 4, 4}).kind, Kind::none);
  EXPECT_EQ(text_of(session), "0010-3444");
}

TEST(Session, EachGameOfASeedHasASeedOfItsOwn) {
  Session session(computer_on(true, false));
  EXPECT_EQ(session.computer_request()->settings.seed, kSettings.seed) << "the first game plays the seed given";
  session.new_game();
  // A new game takes a seed that differs from the one given, and it is the same in any session
  // built with the same settings.
  const std::uint64_t second = session.computer_request()->settings.seed;
  EXPECT_NE(second, kSettings.seed);
  Session again(computer_on(true, false));
  again.new_game();
  EXPECT_EQ(again.computer_request()->settings.seed, second);
  // After one new game the number is 1, so the first game counts as 0.
  EXPECT_EQ(again.game_number(), 1U);
}

TEST(Session, SeatsTellWhoIsAtTheKeyboard) {
  // lone_person names the only seat a person holds, and is empty with two people or with no person
  // at all.
  EXPECT_FALSE(Seats::two_people().lone_person());
  EXPECT_EQ(computer_on(false, true).lone_person(), Player::one);
  EXPECT_EQ(computer_on(true, false).lone_person(), Player::two);
  EXPECT_FALSE(computer_on(true, true).lone_person());
  EXPECT_TRUE(computer_on(true, true).all_computer());
  EXPECT_EQ(computer_on(false, true).of(Player::two).computer->level, Level::easy);
}

}  // namespace
}  // namespace kanji
