// The game around the match, for every front end: who plays each side, undo
// and redo, a new game, the computer's turn as a request that the front end
// runs where it suits it and hands back, and what just happened. No input or
// output: the full screen and the page drive it, and only show and ask.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/computer.hpp"
#include "game/match.hpp"

namespace kanji {

// When the computer plays both sides, the least time from one stroke to the
// next, so that a person can follow the game.
inline constexpr std::chrono::milliseconds kWatchPause{500};

// Who plays one side: a person, or the computer with its settings.
struct Seat {
  std::optional<ComputerSettings> computer;  // nothing: a person

  bool is_computer() const { return computer.has_value(); }
};

struct Seats {
  std::array<Seat, 2> seats{};  // by player: Player 1 first

  static Seats two_people() { return {}; }
  // The computer, with `settings`, plays each player that `computer` holds.
  static Seats with_computer(std::array<bool, 2> computer, const ComputerSettings& settings);

  const Seat& of(Player player) const { return seats[player == Player::one ? 0 : 1]; }
  bool computer_plays(Player player) const { return of(player).is_computer(); }
  bool any_computer() const { return seats[0].is_computer() || seats[1].is_computer(); }
  bool all_computer() const { return seats[0].is_computer() && seats[1].is_computer(); }
  // The one person at the keyboard when the computer plays the other side.
  std::optional<Player> lone_person() const;
};

// What just happened, as data that each front end puts in its own words.
struct Event {
  enum class Kind {
    none,
    drew,               // `player` drew `stroke`
    won,                // `player` drew `stroke`, which completed the match's win
    refused,            // `verdict` says why; `stroke` is the move in normal form
    wait_for_computer,  // a stroke offered while the computer is to move
    undone,             // `count` strokes taken back
    redone,             // `count` strokes put back
    nothing_to_undo,
    nothing_to_redo,
    computer_plays_both,  // undo or redo asked while the computer plays both sides
    new_game,
    loaded,  // a game read from text replaced the match
    seats_changed,
  };
  Kind kind = Kind::none;
  Player player = Player::one;
  Move stroke{0, 0, 0, 0};
  Verdict verdict = Verdict::drawn;
  int count = 0;
};

// The computer's turn, for the front end to run (on a thread, in a worker)
// and hand back with computer_drew.
struct ComputerRequest {
  std::uint64_t generation;  // the session's, when the request was made
  Player player;             // the player the computer moves for
  Match match;               // the game so far, not over
  // The seat's settings, its seed made the seed of this game: a computer
  // made anew for each change of settings plays every game of a seed the
  // same, whatever came before.
  ComputerSettings settings;
  std::chrono::milliseconds pause;  // wait at least this long before the stroke is played
};

class Session {
 public:
  explicit Session(const Seats& seats = Seats::two_people()) : seats_(seats) {}

  // A stroke offered by the person to move, which the match judges.
  Event play(const Move& move);
  // Against the computer, back to the last turn of the person at the
  // keyboard; between two people, one stroke back.
  Event undo();
  // Puts back the strokes that undo took, in order: one between two people,
  // against the computer up to the person's next turn. Any new stroke
  // clears what could be redone.
  Event redo();
  Event new_game();
  // Replaces the game in progress by `match`, as read from a game text.
  Event load(const Match& match);
  Event set_seats(const Seats& seats);

  // The computer's turn when it is to move in a game not over.
  std::optional<ComputerRequest> computer_request() const;
  // Plays the stroke that the computer chose for request `generation`. An
  // answer to a request made before the last change of the match or the
  // seats is no longer wanted: it is dropped, and the event is none.
  Event computer_drew(std::uint64_t generation, const Move& stroke);

  bool computer_to_move() const { return !match_.over() && seats_.computer_plays(match_.to_move()); }
  bool can_undo() const;
  bool can_redo() const { return !redo_.empty() && !seats_.all_computer(); }
  // True once a stroke is drawn, until the game is won.
  bool in_progress() const { return match_.stroke_count() > 0 && !match_.over(); }

  const Match& match() const { return match_; }
  const Seats& seats() const { return seats_; }
  // Changes with every change of the match or the seats.
  std::uint64_t generation() const { return generation_; }
  // Counts the games of the session, the first one 0.
  std::uint64_t game_number() const { return game_number_; }
  const Event& last_event() const { return last_; }

 private:
  Event happened(const Event& event);
  Event drawn(Player player, const Outcome& outcome);
  void changed() { ++generation_; }

  Seats seats_;
  Match match_;
  std::vector<Move> redo_;  // the strokes taken back, the next to put back last
  std::uint64_t generation_ = 0;
  std::uint64_t game_number_ = 0;
  Event last_;
};

}  // namespace kanji
