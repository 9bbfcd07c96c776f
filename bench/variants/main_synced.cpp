// The game's entry point with the standard streams left in step with C stdio, built to measure that option.
#include "console/rules_screen.hpp"
#include "console/turn_loop.hpp"

// Synchronised, std::cin reads through C stdio one character at a time
// and std::cout hands every write to stdout.
int main() {
  kanji::show_rules();
  kanji::run_game();
  return 0;
}
