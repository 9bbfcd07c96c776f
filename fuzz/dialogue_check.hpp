// The fuzzer's judge of a whole transcript: could the game have written these bytes?
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kanji::fuzz {

// Reads the program's complete standard output, rules screen to exit, and
// gives a description of the first thing in it that the game cannot write,
// or nothing when the whole transcript is one the game can write.
//
// Beyond "every line is a grid line, one of the game's texts or empty", the
// judge follows the dialogue: each pass opens with an empty line, the grid of
// the strokes recorded so far and the prompt of the player to move; a refusal
// keeps the grid and the player; a recorded stroke adds exactly one segment
// and passes the turn, or completes a kanji and is announced for the player
// who drew it; a continue prompt gets at most ten refusals; a new game opens
// on the empty grid with Player 1.
std::optional<std::string> find_dialogue_fault(std::string_view output);

}  // namespace kanji::fuzz
