// Line-by-line output to standard output, and lines to standard error.
#include "io/line_output.hpp"

#include <array>
#include <cstring>

#include "io/io_failure.hpp"
#include "io/output_sink.hpp"

namespace kanji {

namespace {

// Longer than any line the program writes; a longer line would be written
// in two parts.
constexpr std::size_t kLineBufferBytes = 512;

// The text and its newline in one write, so that each line leaves the
// program whole, in one system write.
void write_with_newline(OutputSink& sink, std::string_view text) {
  if (text.size() >= kLineBufferBytes) {
    sink.write(text);
    sink.write("\n");
    return;
  }
  std::array<char, kLineBufferBytes> line;
  if (!text.empty()) std::memcpy(line.data(), text.data(), text.size());
  line[text.size()] = '\n';
  sink.write({line.data(), text.size() + 1});
}

}  // namespace

void write_line(std::string_view text) { write_with_newline(standard_output(), text); }

void write_error_line(std::string_view text) {
  try {
    write_with_newline(standard_error(), text);
  } catch (const IoFailure&) {
    // Standard error was the last place to tell of a failure; the exit
    // status still tells of it.
  }
}

}  // namespace kanji
