// Line output straight to standard output's stream buffer, built to measure what the stream layer costs per line.
#include <iostream>

#include "console/line_output.hpp"

namespace kanji {

// The same bytes and the same flush per line as console/line_output.cpp, but
// without the three sentries of write, put and flush on std::cout.
void write_line(std::string_view text) {
  std::streambuf& out = *std::cout.rdbuf();
  out.sputn(text.data(), static_cast<std::streamsize>(text.size()));
  out.sputc('\n');
  out.pubsync();
}

}  // namespace kanji
