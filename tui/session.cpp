// Commands on the game in progress.
#include "tui/session.hpp"

namespace kanji {

namespace {

// Both a plain stroke and a winning one report as drew, so the notice names the stroke either way;
// none is returned only for a value outside the listed verdicts.
Notice::Kind notice_of(Verdict verdict) {
  switch (verdict) {
    case Verdict::drawn:
    case Verdict::won:
      return Notice::Kind::drew;
    case Verdict::off_grid:
      return Notice::Kind::off_grid;
    case Verdict::not_neighbours:
      return Notice::Kind::not_neighbours;
    case Verdict::already_drawn:
      return Notice::Kind::already_drawn;
    case Verdict::game_over:
      return Notice::Kind::game_over;
  }
  return Notice::Kind::none;
}

}  // namespace

// Any real command clears just_typed_ first, so typing() stays true for exactly one command after
// a typed stroke. Quit is checked before the rules, so it works on any rules page.
void Session::apply(const Command& command, std::optional<ScreenPoint> frame, int rules_pages) {
  if (command.kind != Command::Kind::none) just_typed_ = false;
  if (command.kind == Command::Kind::quit) {
    quit_ = true;
    return;
  }
  if (rules_page_) {
    if (command.kind == Command::Kind::none || command.kind == Command::Kind::redraw) return;
    // Example with rules_pages 2: page 0, a key gives page 1, the next gives 2, which is not below
    // 2, so the rules close. With 0 or 1 pages the first key closes them.
    if (++*rules_page_ >= rules_pages) rules_page_.reset();
    return;
  }
  switch (command.kind) {
    case Command::Kind::none:
    case Command::Kind::other:
    case Command::Kind::redraw:
    case Command::Kind::quit:
    case Command::Kind::separator:
      return;
    case Command::Kind::move_cursor:
      cursor_.move(command.direction);
      return;
    case Command::Kind::draw:
      attempt(cursor_.stroke());
      return;
    case Command::Kind::digit:
      typed_.push_back(command.digit);
      if (typed_.size() == kTypedNumbers) {
        // The typed numbers are cleared before the attempt, so a refused stroke leaves nothing
        // typed and the player starts the next one afresh.
        const Move move{typed_[0], typed_[1], typed_[2], typed_[3]};
        typed_.clear();
        just_typed_ = true;
        attempt(move);
      }
      return;
    case Command::Kind::erase:
      // Erase with nothing typed does nothing.
      if (!typed_.empty()) typed_.pop_back();
      return;
    case Command::Kind::clear:
      typed_.clear();
      return;
    case Command::Kind::click:
      // Without a frame the window is too small to show the board, so a click has no place to land
      // and is ignored.
      if (!frame) return;
      if (const std::optional<Move> stroke =
              stroke_at({command.point.row - frame->row, command.point.column - frame->column})) {
        attempt(*stroke);
      }
      return;
    case Command::Kind::undo:
      undo();
      return;
    case Command::Kind::new_game:
      match_.new_game();
      typed_.clear();
      notice_ = {Notice::Kind::new_game};
      // The bump marks any computer search begun on the old match as stale.
      ++generation_;
      return;
    case Command::Kind::rules:
      // Asking for the rules always starts at the first page.
      rules_page_ = 0;
      return;
  }
}

void Session::attempt(const Move& move) {
  // This refuses keyboard strokes on the computer's turn, which would otherwise take its move.
  if (computer_to_move()) {
    notice_ = {Notice::Kind::wait_for_computer};
    return;
  }
  // The mover is read before play, which passes the turn on.
  const Player player = match_.to_move();
  const Outcome outcome = match_.play(move);
  notice_ = {notice_of(outcome.verdict), player, outcome.stroke};
  // The cursor follows only accepted strokes, and moves to the normal form the match gave back.
  if (accepted(outcome.verdict)) cursor_.place_on(outcome.stroke);
}

void Session::undo() {
  // Against the computer, back to the last turn of the player at the
  // keyboard; between two people, or when the computer plays both, one
  // stroke back.
  bool taken = false;
  if (seats_.any() && !(seats_.computer[0] && seats_.computer[1])) {
    // The turn taken back to belongs to the side the computer does not play: if it plays Player 1,
    // the player at the keyboard is Player 2.
    taken = take_back_turn(match_, seats_.plays(Player::one) ? Player::two : Player::one);
  } else {
    taken = match_.undo();
  }
  notice_ = {taken ? Notice::Kind::taken_back : Notice::Kind::nothing_to_take_back};
  // The generation changes only when something was taken back; a failed undo leaves any search
  // valid.
  if (taken) ++generation_;
}

// This neither checks whose turn it is nor moves the cursor; the caller has to check generation()
// first.
void Session::computer_drew(const Move& stroke) {
  const Player player = match_.to_move();
  const Outcome outcome = match_.play(stroke);
  notice_ = {notice_of(outcome.verdict), player, outcome.stroke};
}

}  // namespace kanji
