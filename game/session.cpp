// The game around the match: seats, undo and redo, the computer's turn.
#include "game/session.hpp"

namespace kanji {

namespace {

// The seed of game `game` of a session: the seed itself for the first, so
// that a seed given plays the first game as a computer made with it does;
// for each later game one of its own, by a step of SplitMix64.
std::uint64_t seed_of_game(std::uint64_t seed, std::uint64_t game) {
  if (game == 0) return seed;
  std::uint64_t z = seed + game * 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31U);
}

}  // namespace

Seats Seats::with_computer(std::array<bool, 2> computer, const ComputerSettings& settings) {
  Seats seats;
  for (std::size_t i = 0; i < seats.seats.size(); ++i) {
    if (computer[i]) seats.seats[i].computer = settings;
  }
  return seats;
}

std::optional<Player> Seats::lone_person() const {
  if (seats[0].is_computer() == seats[1].is_computer()) return std::nullopt;
  return seats[0].is_computer() ? Player::two : Player::one;
}

Event Session::happened(const Event& event) {
  last_ = event;
  return event;
}

Event Session::drawn(Player player, const Outcome& outcome) {
  Event event;
  event.player = player;
  event.stroke = outcome.stroke;
  event.verdict = outcome.verdict;
  if (!accepted(outcome.verdict)) {
    event.kind = Event::Kind::refused;
    return happened(event);
  }
  redo_.clear();
  changed();
  event.kind = outcome.verdict == Verdict::won ? Event::Kind::won : Event::Kind::drew;
  return happened(event);
}

Event Session::play(const Move& move) {
  if (computer_to_move()) return happened({Event::Kind::wait_for_computer, match_.to_move()});
  const Player player = match_.to_move();
  return drawn(player, match_.play(move));
}

bool Session::can_undo() const {
  if (seats_.all_computer()) return false;
  if (const std::optional<Player> person = seats_.lone_person()) {
    Match probe = match_;
    return take_back_turn(probe, *person);
  }
  return match_.stroke_count() > 0;
}

Event Session::undo() {
  if (seats_.all_computer()) return happened({Event::Kind::computer_plays_both});
  const int before = match_.stroke_count();
  std::vector<Move> taken;
  for (int i = before - 1; i >= 0; --i) taken.push_back(match_.stroke(i).stroke);
  bool undone = false;
  if (const std::optional<Player> person = seats_.lone_person()) {
    undone = take_back_turn(match_, *person);
  } else {
    undone = match_.undo();
  }
  if (!undone) return happened({Event::Kind::nothing_to_undo});
  const int count = before - match_.stroke_count();
  // The strokes taken, the last drawn first, go on the redo stack so that
  // the first to put back comes off its top.
  for (int i = 0; i < count; ++i) redo_.push_back(taken[static_cast<std::size_t>(i)]);
  changed();
  Event event{Event::Kind::undone};
  event.count = count;
  return happened(event);
}

Event Session::redo() {
  if (seats_.all_computer()) return happened({Event::Kind::computer_plays_both});
  if (redo_.empty()) return happened({Event::Kind::nothing_to_redo});
  const std::optional<Player> person = seats_.lone_person();
  int count = 0;
  do {
    // The stroke was drawn at this very position before, so the match
    // takes it again.
    match_.play(redo_.back());
    redo_.pop_back();
    ++count;
  } while (!redo_.empty() && !match_.over() && person && match_.to_move() != *person);
  changed();
  Event event{Event::Kind::redone};
  event.count = count;
  return happened(event);
}

Event Session::new_game() {
  match_.new_game();
  redo_.clear();
  ++game_number_;
  changed();
  return happened({Event::Kind::new_game});
}

Event Session::load(const Match& match) {
  match_ = match;
  redo_.clear();
  ++game_number_;
  changed();
  return happened({Event::Kind::loaded});
}

Event Session::set_seats(const Seats& seats) {
  seats_ = seats;
  changed();
  return happened({Event::Kind::seats_changed});
}

std::optional<ComputerRequest> Session::computer_request() const {
  if (!computer_to_move()) return std::nullopt;
  const Player player = match_.to_move();
  ComputerSettings settings = *seats_.of(player).computer;
  settings.seed = seed_of_game(settings.seed, game_number_);
  const bool watched = seats_.all_computer() && match_.stroke_count() > 0;
  return ComputerRequest{generation_, player, match_, settings, watched ? kWatchPause : std::chrono::milliseconds(0)};
}

Event Session::computer_drew(std::uint64_t generation, const Move& stroke) {
  if (generation != generation_ || !computer_to_move()) return {};
  const Player player = match_.to_move();
  return drawn(player, match_.play(stroke));
}

}  // namespace kanji
