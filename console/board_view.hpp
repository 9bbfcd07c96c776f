// The text picture of the segment board.
#pragma once

namespace kanji {

// Writes the ten lines of the grid for the game's board: the column numbers,
// then the five dot rows with a gap line below each of the first four.
// Writes nothing before or after those lines.
void draw_board();

// The grid as every screen shows it: an empty line, the ten lines of the
// grid, and another empty line.
void draw_board_between_empty_lines();

}  // namespace kanji
