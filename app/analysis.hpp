// The batch mode for referee programs: strokes in; the engine's verdict, every stroke's value, or a review out.
#pragma once

#include "app/options.hpp"

namespace kanji {

// Plays the strokes of standard input on an empty grid from Player 1 (with
// --load, the loaded game instead, and standard input is not read), then
// writes, as options.analysis asks:
// - choice: one line, the value for the player to move and the engine's
//   stroke, as in "win 1 1 2 1";
// - every_stroke: "x1 y1 x2 y2 VALUE" for every undrawn stroke in normal
//   form, sorted by its four numbers, VALUE for the player to move;
// - review: "N x1 y1 x2 y2 BEFORE AFTER" for the game's stroke N, from 1:
//   the value of the position before it and after it, both for the player
//   who drew it.
// VALUE, BEFORE and AFTER are win, loss or unknown. --think or --nodes is
// the budget of the whole run. A stroke the game would refuse, one that
// completes a kanji (except the last one of a review), or input that ends
// inside a stroke is reported on standard error by its number instead.
// Gives the exit status.
int run_analysis(const Options& options);

}  // namespace kanji
