// Line output through std::cout's own write, put and flush, built to measure what the stream layer costs per line.
#include <iostream>

#include "console/line_output.hpp"

namespace kanji {

void write_line(std::string_view text) {
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cout.put('\n');
  std::cout.flush();
}

}  // namespace kanji
