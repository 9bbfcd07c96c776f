// The program's way out when standard input or output, or memory, fails.
#pragma once

#include <string_view>

namespace kanji {

// Exit status of a run stopped by a failed read, a failed write or a lack
// of memory.
inline constexpr int kExitFailure = 1;

// Runs `program` and gives its exit status. A failure that escapes it, an
// IoFailure or std::bad_alloc, is told in one line on standard error,
// `prefix` (the program's name and ": ") and its report ("out of memory"
// for memory), and gives kExitFailure. The failure unwinds `program` on its
// way here, so what it holds is put back as on any other return.
int run_reporting_failures(std::string_view prefix, int (*program)(int, char**), int argc, char** argv);

}  // namespace kanji
