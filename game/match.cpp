// Playing, judging and taking back the strokes of one game.
#include "game/match.hpp"

#include <cassert>

#include "core/segment_board.hpp"
#include "engine/bits.hpp"

namespace kanji {

namespace {

// Maps a move fault to the matching refusal verdict; play calls it only when the fault is not
// none, so the fall-through to drawn is never the result it uses.
Verdict verdict_of(MoveFault fault) {
  switch (fault) {
    case MoveFault::off_grid:
      return Verdict::off_grid;
    case MoveFault::not_neighbours:
      return Verdict::not_neighbours;
    case MoveFault::none:
      break;
  }
  return Verdict::drawn;
}

// The win test is core's, on a board of the match's strokes.
std::optional<Win> win_in(std::uint64_t drawn, Player mover) {
  // A fresh board is built from the segment set on every call, so the win test sees exactly the
  // recorded strokes and nothing left over from an earlier game.
  SegmentBoard board{};
  // Each pass marks the lowest set segment and clears it with rest & (rest - 1); for drawn =
  // 0b1010 it marks segments 1 and 3, then stops.
  for (std::uint64_t rest = drawn; rest != 0; rest &= rest - 1) mark_drawn(board, segment_move(lowest_bit(rest)));
  const std::optional<CompletedKanji> completed = completed_kanji(board);
  // The win goes to the player who just drew, since the test runs after each accepted stroke and
  // the game ends at the first kanji.
  if (!completed) return std::nullopt;
  const KanjiPattern& pattern = kKanjiPatterns[static_cast<std::size_t>(completed->pattern)];
  Win win{mover,
          kanji_of(completed->pattern),
          quarter_turns_of(completed->pattern),
          window_origin(completed->window),
          pattern.segment_count,
          {}};
  // The pattern's relative segments are shifted by the window's top-left dot to give grid strokes.
  for (int i = 0; i < pattern.segment_count; ++i) {
    const RelativeSegment& s = pattern.segments[static_cast<std::size_t>(i)];
    win.strokes[static_cast<std::size_t>(i)] =
        Move{win.window.x + s.a, win.window.y + s.b, win.window.x + s.c, win.window.y + s.d};
  }
  return win;
}

}  // namespace

Outcome Match::play(const Move& move) {
  // Normalizing first means every outcome, refused ones included, reports the stroke in normal
  // form.
  const Move stroke = normalize_move(move);
  if (over()) return {Verdict::game_over, stroke};
  const MoveFault fault = move_fault(stroke);
  if (fault != MoveFault::none) return {verdict_of(fault), stroke};
  const int segment = segment_of(stroke);
  // Refusing a drawn segment keeps every entry of order_ distinct, so count_ never exceeds
  // kSegmentCount.
  if ((drawn_ & segment_bit(segment)) != 0) return {Verdict::already_drawn, stroke};
  const Player mover = to_move();
  order_[count_] = static_cast<std::uint8_t>(segment);
  ++count_;
  drawn_ |= segment_bit(segment);
  // The win is judged after the stroke is added, so a completing stroke returns won.
  win_ = win_in(drawn_, mover);
  return {over() ? Verdict::won : Verdict::drawn, stroke};
}

bool Match::undo() {
  if (count_ == 0) return false;
  --count_;
  drawn_ &= ~segment_bit(order_[count_]);
  // A game ends at its first kanji, so taking back any stroke undoes the win.
  win_.reset();
  return true;
}

PlayedStroke Match::stroke(int index) const {
  assert(index >= 0 && index < count_);
  // Even indexes are Player 1's, since Player 1 draws first and turns alternate.
  return {segment_move(order_[static_cast<std::size_t>(index)]), index % 2 == 0 ? Player::one : Player::two};
}

std::optional<PlayedStroke> Match::last_stroke() const {
  if (count_ == 0) return std::nullopt;
  return stroke(count_ - 1);
}

std::optional<Player> Match::drawn_by(const Move& stroke) const {
  assert(validate_move(stroke) && normalize_move(stroke) == stroke);
  const int segment = segment_of(stroke);
  for (int i = 0; i < count_; ++i) {
    // A linear search of the drawn order; the index's parity gives who drew it.
    if (order_[static_cast<std::size_t>(i)] == segment) return i % 2 == 0 ? Player::one : Player::two;
  }
  return std::nullopt;
}

bool take_back_turn(Match& match, Player player) {
  bool drew = false;
  for (int i = 0; i < match.stroke_count() && !drew; ++i) drew = match.stroke(i).player == player;
  if (!drew) return false;
  // Undoes until it is the player's turn; with strokes by Player 1, 2, 1 and player two, it takes
  // back the last two and stops with two strokes left.
  while (match.undo()) {
    if (match.to_move() == player) return true;
  }
  return true;
}

}  // namespace kanji
