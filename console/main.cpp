// Entry point: the rules screen once, then the game until the players stop.
#include "console/rules_screen.hpp"
#include "console/turn_loop.hpp"

int main() {
  kanji::show_rules();
  kanji::run_game();
  return 0;
}
