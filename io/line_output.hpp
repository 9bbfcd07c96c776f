// Line-by-line output: every line leaves the program in one write.
#pragma once

#include <string_view>

namespace kanji {

// Writes `text` and a newline to standard output in one write, so the line
// is on screen before anything else happens. Nothing is kept back for
// later, so output never waits behind a read. Throws IoFailure when
// standard output fails; from then on every line throws it, and nothing
// more is written.
void write_line(std::string_view text);

// Writes `text` and a newline to standard error. A failure here has nowhere
// to be told and is dropped.
void write_error_line(std::string_view text);

}  // namespace kanji
