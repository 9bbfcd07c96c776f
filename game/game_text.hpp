// The game as text, for a link's fragment, --load and the line that tells
// how to carry a game on: the strokes in the order drawn, each as the four
// digits of its normal form, joined by '-' ("1121-0010-2122"), and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/match.hpp"

namespace kanji {

std::string write_game_text(const Match& match);

// Why a game text was refused. The numbers are also the page's (web/module_api.hpp).
enum class GameTextFault {
  not_four_digits = 1,  // a stroke that is not exactly four digits 0 to 9
  off_grid = 2,         // a digit above 4
  not_neighbours = 3,   // a diagonal, zero-length or longer stroke
  already_drawn = 4,
  after_the_win = 5,  // a stroke after a completed kanji
};

struct GameTextError {
  int stroke;  // its number, from 1
  GameTextFault fault;
  std::string_view text;  // the stroke as written, a part of the text read
};

// The game of the text, or its first bad stroke: never half a game.
struct GameTextRead {
  std::optional<Match> match;
  GameTextError error;
};

// The empty text is the game before its first stroke. A stroke's two
// ends may come in either order ("2111" is 1 1 2 1), as a player may type
// them; write_game_text always gives the normal form.
GameTextRead read_game_text(std::string_view text);

}  // namespace kanji
