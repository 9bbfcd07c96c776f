// The end of a game: the win test after a recorded stroke, and the y/n dialogue.
#pragma once

#include "console/turn_loop.hpp"

namespace kanji {

// Most answers one continue prompt reads before it gives up and quits.
inline constexpr int kMaxContinueAnswers = 10;

// After a recorded stroke: on a completed kanji, shows the grid, names the
// player who entered the stroke, and asks whether to play again.
void check_game_end(GameState& state);

// Asks "Continue? (y/n)" and takes y (restart) or n (quit); anything else is
// refused, and after the last refusal the game quits.
void ask_continue(GameState& state);

}  // namespace kanji
