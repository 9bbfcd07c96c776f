// How the builder stops on a failure: one line on standard error and status 1.
#pragma once

#include <string>

namespace kanji::book_builder {

inline constexpr char kProgramName[] = "kanji_duel_book_builder";

// Writes "kanji_duel_book_builder: message" to standard error and exits with status 1.
[[noreturn]] void fail(const std::string& message);

}  // namespace kanji::book_builder
