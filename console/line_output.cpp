// Line-by-line output to standard output.
#include "console/line_output.hpp"

#include <iostream>

namespace kanji {

// Straight to the stream buffer: std::cout's own write, put and flush would
// each set up a sentry, which costs more than copying the line.
void write_line(std::string_view text) {
  std::streambuf& out = *std::cout.rdbuf();
  out.sputn(text.data(), static_cast<std::streamsize>(text.size()));
  out.sputc('\n');
  out.pubsync();
}

void write_error_line(std::string_view text) {
  std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cerr.put('\n');
  std::cerr.flush();
}

}  // namespace kanji
