// The game's entry point with the standard streams unsynchronised from C stdio, built to measure that option.
#include <iostream>

#include "console/rules_screen.hpp"
#include "console/turn_loop.hpp"

// Without the synchronisation std::cin reads standard input in blocks into
// its own buffer and std::cout writes through its own buffer, which the game
// still flushes after every line.
int main() {
  std::ios::sync_with_stdio(false);
  kanji::show_rules();
  kanji::run_game();
  return 0;
}
