// The command line: GNU-style long options, -h and -V.
#pragma once

#include <string>

#include "console/rules_screen.hpp"

namespace kanji {

// Which bytes the Japanese texts are written in; automatic follows the locale.
enum class EncodingChoice { shift_jis, utf8, automatic };

// What the command line asks for. Without options it is the two-player game
// with the Japanese rules in Shift_JIS, exactly as it always was.
struct Options {
  bool help = false;
  bool version = false;
  EncodingChoice encoding = EncodingChoice::shift_jis;
  Language language = Language::japanese;
};

// The options, or what was wrong with the command line: `error` is empty
// when it was good.
struct CommandLine {
  Options options;
  std::string error;
};

// Reads the arguments after the program's name, in order. --help and
// --version end the reading where they stand, as in GNU programs; a
// repeated option counts as given last.
CommandLine parse_command_line(int argc, const char* const* argv);

}  // namespace kanji
