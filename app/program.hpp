// The program as a whole: the command line, then what it asks for.
#pragma once

#include <string_view>

namespace kanji {

// What every line the program writes to standard error begins with.
inline constexpr std::string_view kErrorPrefix = "kanji-duel: ";

// Exit statuses: the game was played and ended; the command line was bad.
inline constexpr int kExitPlayed = 0;
inline constexpr int kExitUsage = 2;

// Reads the options and runs what they ask for: the usage text, the
// version, or the game. Gives the program's exit status.
int run_program(int argc, char** argv);

}  // namespace kanji
