// The full-screen game in progress, without a terminal: the match, who plays
// each side, the cursor, the numbers typed so far, the message to show and
// whether the rules are on screen. Commands change it; the match judges
// every stroke.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/engine.hpp"
#include "game/match.hpp"
#include "tui/board_layout.hpp"
#include "tui/cursor.hpp"
#include "tui/keys.hpp"

namespace kanji {

// Who plays each side, and how the computer thinks, for the words on screen.
struct Seats {
  std::array<bool, 2> computer;  // by player: Player 1 first
  Level level = Level::hard;
  std::chrono::nanoseconds think{0};
  std::uint64_t nodes = 0;  // 0: the clock decides

  bool plays(Player player) const { return computer[player == Player::one ? 0 : 1]; }
  bool any() const { return computer[0] || computer[1]; }
};

// What the message line tells: the last thing that happened.
struct Notice {
  enum class Kind {
    none,
    drew,  // `player` drew `stroke`
    already_drawn,
    not_neighbours,
    off_grid,
    game_over,
    wait_for_computer,
    nothing_to_take_back,
    taken_back,
    new_game,
  };
  Kind kind = Kind::none;
  Player player = Player::one;
  Move stroke{0, 0, 0, 0};  // as the match put it in normal form
};

// The numbers of a stroke typed so far, before the fourth draws it.
inline constexpr int kTypedNumbers = 4;

class Session {
 public:
  explicit Session(const Seats& seats) : seats_(seats) {}

  // Carries out a command. `frame` is where the frame stands in the window
  // (nothing when the window is too small), for clicks; `rules_pages` is how
  // many pages the rules take in the window. While the rules are shown,
  // every command but quit turns the page, and the last page goes back to
  // the board.
  void apply(const Command& command, std::optional<ScreenPoint> frame, int rules_pages);

  // Plays the stroke that the computer chose for the player to move.
  void computer_drew(const Move& stroke);

  // True when the game goes on and the computer plays the player to move.
  bool computer_to_move() const { return !match_.over() && seats_.plays(match_.to_move()); }
  bool quit() const { return quit_; }

  // Changes whenever the match changes other than by a stroke: a search for
  // the computer's stroke started before is for a position that is gone.
  std::uint64_t generation() const { return generation_; }

  const Seats& seats() const { return seats_; }
  const Match& match() const { return match_; }
  const Cursor& cursor() const { return cursor_; }
  const std::vector<int>& typed() const { return typed_; }
  // True while numbers are typed, and for the one command after a typed
  // stroke: Space or Enter then separates, as after a stroke typed in the
  // dialogue, instead of drawing again at the cursor.
  bool typing() const { return !typed_.empty() || just_typed_; }
  const Notice& notice() const { return notice_; }
  bool showing_rules() const { return rules_page_.has_value(); }
  int rules_page() const { return rules_page_.value_or(0); }

 private:
  // Plays `move` for the player at the keyboard, as the match judges it.
  void attempt(const Move& move);
  void undo();

  Seats seats_;
  Match match_;
  Cursor cursor_;
  std::vector<int> typed_;
  Notice notice_;
  std::optional<int> rules_page_;
  std::uint64_t generation_ = 0;
  bool just_typed_ = false;
  bool quit_ = false;
};

}  // namespace kanji
