// The full-screen game in progress, without a terminal: the session that
// every front end drives, and what only this screen has around it: the
// cursor, the numbers typed so far, whether the rules are on screen and the
// review of the game. Commands become calls of the session, which judges
// and remembers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/review.hpp"
#include "game/session.hpp"
#include "tui/board_layout.hpp"
#include "tui/cursor.hpp"
#include "tui/keys.hpp"

namespace kanji {

// The numbers of a stroke typed so far, before the fourth draws it.
inline constexpr int kTypedNumbers = 4;

// What the message line asks or answers in place of the session's last
// event: a new game asked for in the middle of one.
enum class Question {
  none,
  new_game,   // y starts a new game, any other key keeps this one
  kept_game,  // the answer was no: the game goes on
};

class FullScreenGame {
 public:
  explicit FullScreenGame(const Seats& seats) : session_(seats) {}

  // Carries out a command. `frame` is where the frame stands in the window
  // (nothing when the window is too small), for clicks; `rules_pages` is how
  // many pages the rules take in the window. While the rules are shown,
  // every command but quit turns the page, and the last page goes back to
  // the board. While the window is too small for the board only quit and
  // the rules act, so that nothing happens unseen. A new game asked for
  // while a game is in progress is asked about first, and the next command
  // is the answer: yes starts it, anything else keeps the game. v starts
  // the review of a game with a stroke, and while it is on, only the keys
  // of the review act: left and right step through the strokes (once the
  // verdicts are in), Home and End go to the ends, v or Escape leave it
  // with the game as it was, ? shows the rules and q quits.
  void apply(const Command& command, std::optional<ScreenPoint> frame, int rules_pages);

  // Starts from a game read from text (--load).
  void load(const Match& match);

  // Hands the computer's stroke back to the session (session().computer_request()).
  // A stroke that comes while the review is on is dropped: the session
  // asks for it again once the review is over.
  void computer_drew(std::uint64_t generation, const Move& stroke);

  // The number of the review that waits for its verdicts, while the review
  // is on and they are not in yet; the front end reviews match() and hands
  // them back with review_done.
  std::optional<std::uint64_t> review_request() const;
  // The verdicts of review `id`, one for each stroke of the game; any other
  // number of them (a review that failed) makes every stroke not known. The
  // review then shows the position after the last stroke.
  void review_done(std::uint64_t id, std::vector<ReviewedStroke> strokes);

  bool quit() const { return quit_; }
  const Session& session() const { return session_; }
  const Match& match() const { return session_.match(); }
  const Seats& seats() const { return session_.seats(); }
  const Cursor& cursor() const { return cursor_; }
  const std::vector<int>& typed() const { return typed_; }
  // True while numbers are typed, and for the one command after a typed
  // stroke: Space or Enter then separates, as after a stroke typed in the
  // dialogue, instead of drawing again at the cursor.
  bool typing() const { return !typed_.empty() || just_typed_; }
  // What the message line tells: the last thing that happened.
  const Event& notice() const { return session_.last_event(); }
  Question question() const { return question_; }
  bool showing_rules() const { return rules_page_.has_value(); }
  int rules_page() const { return rules_page_.value_or(0); }
  // Whether the board shows the value of every undrawn stroke.
  bool analysis() const { return analysis_; }
  // Whether the review is on: the board shows the game's first
  // shown_strokes() strokes, and no stroke can be drawn.
  bool reviewing() const { return review_.has_value(); }
  // The review's verdicts, one for each stroke; empty while they are awaited.
  const std::vector<ReviewedStroke>& reviewed() const;
  // How many of the game's strokes the board shows: in the review, those up
  // to the stroke chosen (0: the empty grid); otherwise every one.
  int shown_strokes() const { return review_ ? review_->shown : match().stroke_count(); }

 private:
  // The review and the position it shows.
  struct Review {
    std::uint64_t id;
    std::vector<ReviewedStroke> strokes;  // empty until they come
    int shown;
  };

  void attempt(const Move& move);
  void apply_in_review(const Command& command);

  Session session_;
  Cursor cursor_;
  std::vector<int> typed_;
  std::optional<int> rules_page_;
  Question question_ = Question::none;
  std::optional<Review> review_;
  std::uint64_t reviews_ = 0;
  bool analysis_ = false;
  bool just_typed_ = false;
  bool quit_ = false;
};

}  // namespace kanji
