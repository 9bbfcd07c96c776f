// The command line: GNU-style long options, and -h, -V and -i alone or grouped.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/computer.hpp"
#include "game/match.hpp"
#include "texts/rules_texts.hpp"

namespace kanji {

// Which bytes the Japanese texts are written in; automatic follows the locale.
enum class EncodingChoice { shift_jis, utf8, automatic };

// The players that the computer plays.
enum class ComputerSeat { none, player1, player2, both };

// What the batch mode writes: the engine's stroke and its value (--analyse
// alone), the value of every undrawn stroke (--all), or a verdict on each
// stroke of the game (--review).
enum class AnalysisKind { choice, every_stroke, review };

// What the command line asks for. Without options it is the two-player game
// with the Japanese rules in Shift_JIS, the game as the dialogue describes it.
struct Options {
  bool help = false;
  bool version = false;
  EncodingChoice encoding = EncodingChoice::shift_jis;
  Language language = Language::japanese;
  bool language_given = false;  // --lang was given; the full screen otherwise follows the terminal
  ComputerSeat computer = ComputerSeat::none;
  Level level = kDefaultLevel;
  std::chrono::nanoseconds think = kDefaultThink;
  std::optional<std::uint64_t> seed;   // none: the random choices differ from run to run
  std::optional<std::uint64_t> nodes;  // the hard level's search budget per stroke; none: the clock decides
  bool analyse = false;                // the batch mode; --review sets it too
  AnalysisKind analysis = AnalysisKind::choice;
  bool interactive = false;   // the full-screen board instead of the line dialogue
  std::optional<Match> load;  // --load: the game to start from, for --interactive or --analyse
  // The options given that shape the game (seats, level, language...), each
  // as "--name=value" with its full name, for the command that carries a
  // game on; --load, --interactive, --analyse, --all, --review, --help and
  // --version are not among them.
  std::vector<std::string> game_options;
};

// The options, or what was wrong with the command line: `error` is empty
// when it was good.
struct CommandLine {
  Options options;
  std::string error;
};

// Reads the arguments after the program's name, in order. --help and
// --version end the reading where they stand, as in GNU programs; a
// repeated option counts as given last. The computer's own options
// (--level, --think, --seed, --nodes) are an error unless --computer or
// --analyse is given too, before or after them; --interactive and --analyse
// exclude each other. --all needs --analyse; --review is the batch mode by
// itself (it implies --analyse); --all and --review exclude each other, and
// both exclude --interactive. --load needs --interactive or --analyse; its
// game is read as the page reads a game (read_game_text), and a bad one is
// an error that names its first bad stroke and why.
CommandLine parse_command_line(int argc, const char* const* argv);

// The computer's level, thinking budget and seed as the options give them;
// without --seed, a seed from the system.
ComputerSettings computer_settings(const Options& options);

}  // namespace kanji
