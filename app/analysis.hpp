// The batch mode for referee programs: strokes in, one verdict line out.
#pragma once

#include "app/options.hpp"

namespace kanji {

// Plays the strokes of standard input on an empty grid from Player 1, then
// writes one line: the value for the player to move and the engine's
// stroke, as in "win 1 1 2 1". A stroke the game would refuse, one that
// completes a kanji, or input that ends inside a stroke is reported on
// standard error by its number instead. With --load, the loaded game in
// place of standard input, which is not read. Gives the exit status.
int run_analysis(const Options& options);

}  // namespace kanji
