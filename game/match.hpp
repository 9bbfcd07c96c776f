// One game in progress, for every front end: the strokes in order and who
// drew them, the player to move, the win, undo. No input or output.
//
// Words, as the whole program uses them: a *move* is the four numbers of a
// stroke as entered (core's Move, any values); a *stroke* is a legal move in
// normal form, one unit segment of the grid; a *segment* is the engine's
// number for a stroke, 0 to 39 (engine/segments.hpp); a *cell* is an index
// of the SegmentBoard, 0 to 624, which segment_index gives.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/kanji_patterns.hpp"
#include "core/move_rules.hpp"
#include "engine/segments.hpp"

namespace kanji {

enum class Player : std::uint8_t { one, two };

constexpr Player opponent(Player player) { return player == Player::one ? Player::two : Player::one; }
constexpr int player_number(Player player) { return player == Player::one ? 1 : 2; }

struct PlayedStroke {
  Move stroke;
  Player player;
};

// The kanji that ended a game: which, turned how, where, and its strokes.
struct Win {
  Player winner;
  Kanji kanji;
  int quarter_turns;    // clockwise on screen from upright, 0 to 3
  WindowOrigin window;  // the top-left dot of its 3 x 3 window
  int stroke_count;
  std::array<Move, kMaxPatternSegments> strokes;  // in normal form
};

// What play made of a move: drawn or won, or why it was refused.
enum class Verdict { drawn, won, off_grid, not_neighbours, already_drawn, game_over };

constexpr bool accepted(Verdict verdict) { return verdict == Verdict::drawn || verdict == Verdict::won; }

struct Outcome {
  Verdict verdict;
  Move stroke;  // the move in normal form
};

// A small value, cheap to copy: the strokes as segment numbers in the order
// drawn. Player 1 draws the first stroke and the players alternate, so the
// player of each stroke follows from its place.
class Match {
 public:
  // Refuses the move when the game is over, when it is no legal stroke or
  // when the stroke is drawn already; a refused move changes nothing.
  // Otherwise draws it for the player to move, and the game is won when it
  // completes a kanji.
  Outcome play(const Move& move);

  // Takes back the last stroke, the winning one included; false when there
  // is none.
  bool undo();

  void new_game() { *this = Match{}; }

  Player to_move() const { return count_ % 2 == 0 ? Player::one : Player::two; }
  bool over() const { return win_.has_value(); }
  const std::optional<Win>& win() const { return win_; }

  int stroke_count() const { return count_; }
  // Stroke `index`, 0 to stroke_count() - 1, in the order drawn.
  PlayedStroke stroke(int index) const;
  std::optional<PlayedStroke> last_stroke() const;
  // Who drew `stroke` (legal, in normal form), if anyone has.
  std::optional<Player> drawn_by(const Move& stroke) const;

  // The drawn strokes as the engine's segment set.
  std::uint64_t drawn() const { return drawn_; }

 private:
  std::array<std::uint8_t, kSegmentCount> order_{};
  std::uint8_t count_ = 0;
  std::uint64_t drawn_ = 0;
  std::optional<Win> win_;
};

// Takes back strokes up to and including the last one `player` drew, so that
// it is `player`'s turn again: against the computer, back to your last turn.
// False, and nothing taken back, when `player` has drawn no stroke.
bool take_back_turn(Match& match, Player player);

}  // namespace kanji
