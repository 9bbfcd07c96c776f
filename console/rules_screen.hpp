// The opening screen: the rules in Japanese, an example stroke, winning shapes.
#pragma once

namespace kanji {

// Writes the rules screen, then waits for one byte of standard input.
void show_rules();

}  // namespace kanji
