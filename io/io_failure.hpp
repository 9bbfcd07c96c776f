// The failure of a read of standard input or a write of standard output.
#pragma once

#include <stdexcept>
#include <string>

namespace kanji {

// Thrown where a transfer fails, so that the game stops at once and the
// failure travels back to main, which reports it: what() is the report
// without the program's name, as in "error writing standard output: No
// space left on device".
class IoFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The report of a failed transfer: "error <doing> <stream>: <strerror of error>",
// as in ("writing", "standard output", ENOSPC).
IoFailure io_failure(const char* doing, const char* stream, int error);

}  // namespace kanji
