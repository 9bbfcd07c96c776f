// The computer at the keyboard: which players it plays, and its strokes.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "core/move_rules.hpp"
#include "core/segment_board.hpp"
#include "engine/engine.hpp"

namespace kanji {

// The stroke as four numbers, as a player types it: "1 1 2 1".
std::string move_text(const Move& move);

// One seed for the random choices, from the system when the command line
// gave none, so that games differ from run to run.
std::uint64_t seed_or_random(const std::optional<std::uint64_t>& seed);

// Owns the engine, and with it the transposition table: it exists only when
// the computer plays or analyses, so a game between two people allocates
// nothing for it.
class ComputerPlayer {
 public:
  ComputerPlayer(bool plays_player1, bool plays_player2, Level level, std::chrono::nanoseconds think,
                 std::uint64_t seed);

  bool plays(bool player1) const { return player1 ? plays_player1_ : plays_player2_; }
  bool plays_both() const { return plays_player1_ && plays_player2_; }

  // A legal, undrawn stroke in normal form for the player to move on a
  // board that holds no completed kanji.
  EngineChoice choose(const SegmentBoard& board);

 private:
  bool plays_player1_;
  bool plays_player2_;
  Level level_;
  std::chrono::nanoseconds think_;
  std::mt19937_64 random_;
  Engine engine_;
};

}  // namespace kanji
