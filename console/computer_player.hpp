// The computer at the dialogue's keyboard: which players it plays, and its strokes.
#pragma once

#include "core/segment_board.hpp"
#include "game/computer.hpp"

namespace kanji {

class ComputerPlayer {
 public:
  ComputerPlayer(bool plays_player1, bool plays_player2, const ComputerSettings& settings)
      : plays_player1_(plays_player1), plays_player2_(plays_player2), computer_(settings) {}

  bool plays(bool player1) const { return player1 ? plays_player1_ : plays_player2_; }
  bool plays_both() const { return plays_player1_ && plays_player2_; }

  // A legal, undrawn stroke in normal form for the player to move on a
  // board that holds no completed kanji.
  EngineChoice choose(const SegmentBoard& board) { return computer_.choose(drawn_segments(board)); }

 private:
  bool plays_player1_;
  bool plays_player2_;
  Computer computer_;
};

}  // namespace kanji
