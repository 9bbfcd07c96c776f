// The game in a link's fragment: the strokes in the order drawn, each as the
// four digits of its normal form, joined by '-' ("1121-0010-2122"), and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/match.hpp"

namespace kanji {

std::string write_fragment(const Match& match);

// Why a fragment was refused. The numbers are the module's (module_api.hpp).
enum class FragmentFault {
  not_four_digits = 1,  // a stroke that is not exactly four digits 0 to 9
  off_grid = 2,         // a digit above 4
  not_neighbours = 3,   // a diagonal, zero-length or longer stroke
  already_drawn = 4,
  after_the_win = 5,  // a stroke after a completed kanji
};

struct FragmentError {
  int stroke;  // its number, from 1
  FragmentFault fault;
  std::string_view text;  // the stroke as written, a part of the fragment read
};

// The game of the fragment, or its first bad stroke: never half a game.
struct FragmentRead {
  std::optional<Match> match;
  FragmentError error;
};

// The empty fragment is the game before its first stroke. A stroke's two
// ends may come in either order ("2111" is 1 1 2 1), as a player may type
// them; write_fragment always gives the normal form.
FragmentRead read_fragment(std::string_view text);

}  // namespace kanji
