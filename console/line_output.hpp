// Line-by-line output: every line leaves the program together with a flush.
#pragma once

#include <string_view>

namespace kanji {

// Writes `text` and a newline to standard output, then flushes it, so the
// line is on screen before anything else happens.
void write_line(std::string_view text);

// Writes `text` and a newline to standard error.
void write_error_line(std::string_view text);

}  // namespace kanji
