// A game as text: one stroke a line, "x1 y1 x2 y2" in normal form, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/match.hpp"

namespace kanji {

// The strokes of the match in the order drawn, each as four numbers and a
// newline: the notation the dialogue and --analyse read.
std::string write_record(const Match& match);

// Why a record was refused.
enum class RecordFault {
  not_a_number,    // a word that does not begin with a number
  incomplete,      // the text ends inside a stroke
  off_grid,        // a coordinate outside 0 to 4
  not_neighbours,  // a diagonal, zero-length or longer stroke
  already_drawn,
  after_the_win,  // a stroke after a completed kanji
};

struct RecordError {
  int stroke;  // its number, from 1
  RecordFault fault;
  std::string word;  // the word that is no number, for not_a_number
};

// The game of the record, or the first bad stroke: never half a game.
struct RecordRead {
  std::optional<Match> match;
  RecordError error;
};

// Reads words separated by whitespace (space, tab, line feed, vertical tab,
// form feed, carriage return), four to a stroke, each read as the dialogue
// reads a number, and plays them from an empty grid. Empty text is the game
// before its first stroke.
RecordRead read_record(std::string_view text);

}  // namespace kanji
