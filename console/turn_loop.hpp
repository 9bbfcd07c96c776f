// The turn loop: grid, prompt, four tokens, and the judgement of the stroke.
#pragma once

#include <cstdint>
#include <optional>

#include "core/move_rules.hpp"

namespace kanji {

struct ComputerPlayer;

// The loop's state for the life of the process, beside the board itself.
struct GameState {
  std::int32_t turn;     // strokes recorded in this game; even: Player 1 to move
  bool restart_pending;  // this pass restarted the game, so turn stays put
  bool quit_requested;   // the loop ends after this pass
  // Plays the seats it holds; nullptr when two people share the keyboard.
  ComputerPlayer* computer = nullptr;
};

// The player to move in this pass, who also wins if this pass's stroke
// completes a kanji.
constexpr bool player1_to_move(const GameState& state) { return state.turn % 2 == 0; }

// Reads four tokens and converts them in entry order. Gives nothing when
// the input ends before the fourth token; the partial stroke is dropped.
std::optional<Move> read_move();

// One pass: grid, prompt, one stroke read and judged.
void play_pass(GameState& state);

// Clears the board and plays passes until the players quit or the input
// ends, with the computer playing the seats it holds, if any.
void run_game(ComputerPlayer* computer = nullptr);

}  // namespace kanji
