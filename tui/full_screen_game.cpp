// Commands on the full-screen game in progress.
#include "tui/full_screen_game.hpp"

#include <algorithm>
#include <utility>

namespace kanji {

namespace {

// No key at all, or the window's change: nothing the player chose to do.
bool is_no_action(const Command& command) {
  return command.kind == Command::Kind::none || command.kind == Command::Kind::redraw;
}

}  // namespace

void FullScreenGame::apply(const Command& command, std::optional<ScreenPoint> frame, int rules_pages) {
  if (command.kind != Command::Kind::none) just_typed_ = false;
  if (is_no_action(command)) return;
  // With no frame (the window too small for the board) and the rules not shown, only quit and
  // rules get past here; anything else is dropped, a pending new-game question included, so that
  // question stays until the board can be seen again.
  if (!frame && !rules_page_ && command.kind != Command::Kind::quit && command.kind != Command::Kind::rules) return;
  // The answer to the new-game question is the next command that gets this far; any answer but yes
  // turns it into kept_game, so the message line says the game goes on.
  if (question_ == Question::new_game) {
    question_ = Question::kept_game;
    if (command.kind == Command::Kind::yes) {
      question_ = Question::none;
      session_.new_game();
      typed_.clear();
    }
    return;
  }
  // Any other command clears the question, so a kept_game notice lasts for one command only.
  question_ = Question::none;
  if (command.kind == Command::Kind::quit) {
    quit_ = true;
    return;
  }
  if (rules_page_) {
    // Pages run from 0 to rules_pages - 1; with 3 pages, turns go 0, 1, 2 and then close the
    // rules, and a window that shrank to fewer pages closes them on the next turn.
    if (++*rules_page_ >= rules_pages) rules_page_.reset();
    return;
  }
  if (review_) {
    apply_in_review(command);
    return;
  }
  switch (command.kind) {
    case Command::Kind::none:
    case Command::Kind::other:
    case Command::Kind::redraw:
    case Command::Kind::quit:
    case Command::Kind::separator:
    case Command::Kind::yes:
    case Command::Kind::to_start:
    case Command::Kind::to_end:
      return;
    case Command::Kind::move_cursor:
      cursor_.move(command.direction);
      return;
    case Command::Kind::draw:
      attempt(cursor_.stroke());
      return;
    case Command::Kind::digit:
      typed_.push_back(command.digit);
      // The four digits are x1 y1 x2 y2 in the order typed, so 1 2 2 2 gives Move{1, 2, 2, 2}; the
      // numbers are cleared even when the session refuses the stroke.
      if (typed_.size() == kTypedNumbers) {
        const Move move{typed_[0], typed_[1], typed_[2], typed_[3]};
        typed_.clear();
        just_typed_ = true;
        attempt(move);
      }
      return;
    case Command::Kind::erase:
      if (!typed_.empty()) typed_.pop_back();
      return;
    case Command::Kind::clear:
      typed_.clear();
      return;
    case Command::Kind::click:
      if (!frame) return;
      if (const std::optional<Move> stroke =
              stroke_at({command.point.row - frame->row, command.point.column - frame->column})) {
        attempt(*stroke);
      }
      return;
    case Command::Kind::undo:
      session_.undo();
      return;
    case Command::Kind::redo:
      session_.redo();
      return;
    case Command::Kind::new_game:
      if (session_.in_progress()) {
        question_ = Question::new_game;
        return;
      }
      session_.new_game();
      typed_.clear();
      return;
    case Command::Kind::rules:
      rules_page_ = 0;
      return;
    case Command::Kind::analysis:
      analysis_ = !analysis_;
      return;
    case Command::Kind::review:
      // Each review takes a fresh number from reviews_, so verdicts that come in late for a review
      // already left do not match, and review_done drops them.
      if (match().stroke_count() > 0) review_ = Review{++reviews_, {}, match().stroke_count()};
      return;
  }
}

void FullScreenGame::apply_in_review(const Command& command) {
  switch (command.kind) {
    case Command::Kind::review:
    case Command::Kind::clear:
      // Leaving drops the verdicts; turning the review on again asks for a new one.
      review_.reset();
      return;
    case Command::Kind::rules:
      rules_page_ = 0;
      return;
    default:
      break;
  }
  // Until the verdicts are in, the review stays on the game's last position.
  if (review_->strokes.empty()) return;
  const int last = match().stroke_count();
  switch (command.kind) {
    case Command::Kind::move_cursor:
      // shown stays within 0 to last: with a game of 5 strokes, left at 0 stays 0 and right at 5
      // stays 5.
      if (command.direction == Direction::left) review_->shown = std::max(0, review_->shown - 1);
      if (command.direction == Direction::right) review_->shown = std::min(last, review_->shown + 1);
      return;
    case Command::Kind::to_start:
      review_->shown = 0;
      return;
    case Command::Kind::to_end:
      review_->shown = last;
      return;
    default:
      return;
  }
}

std::optional<std::uint64_t> FullScreenGame::review_request() const {
  // The request stands for as long as the strokes are empty, so the loop asks for it on every turn
  // until review_done fills them.
  if (review_ && review_->strokes.empty()) return review_->id;
  return std::nullopt;
}

void FullScreenGame::review_done(std::uint64_t id, std::vector<ReviewedStroke> strokes) {
  // Verdicts for another number, or for a review already filled or left, are ignored.
  if (!review_request() || review_->id != id) return;
  const int count = match().stroke_count();
  // A wrong count, such as 0 verdicts for a 7-stroke game, becomes 7 default verdicts that carry
  // only each stroke, so the review can still step through the game.
  if (strokes.size() != static_cast<std::size_t>(count)) {
    strokes.assign(static_cast<std::size_t>(count), ReviewedStroke{});
    for (int index = 0; index < count; ++index)
      strokes[static_cast<std::size_t>(index)].stroke = match().stroke(index).stroke;
  }
  review_->strokes = std::move(strokes);
  review_->shown = count;
}

const std::vector<ReviewedStroke>& FullScreenGame::reviewed() const {
  // A function-local static gives a lasting empty vector to return a reference to while no review
  // is on.
  static const std::vector<ReviewedStroke> kNone;
  return review_ ? review_->strokes : kNone;
}

void FullScreenGame::attempt(const Move& move) {
  const Event event = session_.play(move);
  // The cursor follows only a stroke the session accepted, and goes to its normal form; a refused
  // stroke leaves it where it was.
  if (event.kind == Event::Kind::drew || event.kind == Event::Kind::won) cursor_.place_on(event.stroke);
}

void FullScreenGame::computer_drew(std::uint64_t generation, const Move& stroke) {
  if (review_) return;
  session_.computer_drew(generation, stroke);
  // The computer's winning stroke leaves no game in progress to ask about.
  if (question_ == Question::new_game && !session_.in_progress()) question_ = Question::none;
}

void FullScreenGame::load(const Match& match) {
  session_.load(match);
  // The cursor goes to the loaded game's last stroke; an empty game keeps the default starting
  // place.
  if (match.stroke_count() > 0) cursor_.place_on(match.stroke(match.stroke_count() - 1).stroke);
}

}  // namespace kanji
