// The computer at the dialogue's keyboard, as the dialogue sees it: which
// players it plays, and a stroke when asked. The launcher gives it the
// engine's strokes; the dialogue knows nothing of the search.
#pragma once

#include <functional>

#include "core/move_rules.hpp"
#include "core/segment_board.hpp"

namespace kanji {

struct ComputerPlayer {
  bool plays_player1 = false;
  bool plays_player2 = false;
  // A legal, undrawn stroke in normal form for the player to move on a
  // board that holds no completed kanji.
  std::function<Move(const SegmentBoard&)> choose;

  bool plays(bool player1) const { return player1 ? plays_player1 : plays_player2; }
  bool plays_both() const { return plays_player1 && plays_player2; }
};

}  // namespace kanji
