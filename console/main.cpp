// Entry point: the rules screen once, then the game until the players stop.
#include <iostream>

#include "console/rules_screen.hpp"
#include "console/turn_loop.hpp"

int main() {
  // The game reads and writes only through the C++ streams, so they need not
  // keep in step with C stdio: std::cin then reads its input in blocks.
  std::ios::sync_with_stdio(false);
  kanji::show_rules();
  kanji::run_game();
  return 0;
}
