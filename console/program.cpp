// The program as a whole: the command line, then what it asks for.
#include "console/program.hpp"

#include <iostream>

#include "console/rules_screen.hpp"
#include "console/turn_loop.hpp"

namespace kanji {

int run_program(int /*argc*/, char** /*argv*/) {
  // The game reads and writes only through the C++ streams, so they need not
  // keep in step with C stdio: std::cin then reads its input in blocks.
  std::ios::sync_with_stdio(false);
  show_rules();
  run_game();
  return kExitPlayed;
}

}  // namespace kanji
