// The game's entry point with a 64 KiB C stdio buffer on standard input, built to measure that option.
#include <cstdio>

#include "console/rules_screen.hpp"
#include "console/turn_loop.hpp"

// The streams stay synchronised with C stdio, so std::cin still goes through
// getc; only the block size of stdin's reads changes.
int main() {
  static char input_buffer[1 << 16];
  std::setvbuf(stdin, input_buffer, _IOFBF, sizeof input_buffer);
  kanji::show_rules();
  kanji::run_game();
  return 0;
}
