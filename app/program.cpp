// The program as a whole: the command line, then what it asks for.
#include "app/program.hpp"

#include <array>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "app/analysis.hpp"
#include "app/options.hpp"
#include "console/computer_player.hpp"
#include "console/rules_screen.hpp"
#include "console/turn_loop.hpp"
#include "engine/opening_book.hpp"
#include "game/computer.hpp"
#include "game/game_text.hpp"
#include "io/argument_quoting.hpp"
#include "io/failure_report.hpp"
#include "io/io_failure.hpp"
#include "io/line_output.hpp"
#include "io/platform.hpp"
#include "kanji_duel_version.hpp"
#include "tui/full_screen.hpp"

namespace kanji {

namespace {

// Adjacent string literals join at compile time, so KANJI_DUEL_VERSION has to expand to a string
// literal; the joined line opens the --version text below.
constexpr std::string_view kVersionLine = "kanji-duel " KANJI_DUEL_VERSION;
// usage_error writes this after every command-line error, on the line after the error itself.
constexpr std::string_view kTryHelp = "Try 'kanji-duel --help' for more information.";

// One line for every option; the manual page explains the rules.
constexpr std::array<std::string_view, 43> kUsage = {
    "Usage: kanji-duel [OPTION]...",
    "  or:  kanji-duel --interactive [--load=GAME] [OPTION]...",
    "  or:  kanji-duel --analyse [--all] [OPTION]... < STROKES",
    "  or:  kanji-duel --analyse [--all] --load=GAME [OPTION]...",
    "  or:  kanji-duel --review [OPTION]... < STROKES",
    "  or:  kanji-duel --review --load=GAME [OPTION]...",
    "Two players at one keyboard take turns drawing strokes on a 5 x 5 grid of",
    "dots; whoever completes the kanji for mountain or for below wins.",
    "",
    "  -h, --help           show this help and exit",
    "  -V, --version        show the version and exit",
    "  -i, --interactive    play full-screen: arrow keys or mouse, u undo, r redo,",
    "                       n new game, ? rules and keys, q quit",
    "      --load=GAME      start from GAME, the strokes as the page writes them",
    "                       (1121-0010-2122), with --interactive, --analyse or",
    "                       --review",
    "      --encoding=ENC   Japanese text bytes: shift_jis (default), utf-8 or auto",
    "      --lang=LANG      ja or en: the rules screen's language (default ja);",
    "                       with --interactive every text of the full screen",
    "                       (default: as the locale allows)",
    "      --computer=WHO   the computer plays player 1, 2, or both (one game)",
    "      --level=LEVEL    the computer's play: easy, medium or hard (default)",
    "      --think=SECONDS  the computer's thinking time per stroke (default 1)",
    "      --seed=N         seed of the computer's random choices",
    "      --nodes=N        the hard level's search per stroke in nodes, not time",
    "      --analyse        read strokes to the end of input, write the value",
    "                       for the player to move and the engine's stroke",
    "      --all            with --analyse: a line for every stroke not drawn,",
    "                       the stroke and its value for the player to move",
    "      --review         read a game as --analyse does, which may end in its",
    "                       win; write each stroke and its drawer's value",
    "                       before and after it",
    "",
    "The computer's value is win or loss only where it is proved, else unknown.",
    "With --all or --review, --think or --nodes is the budget of the whole run.",
    "Leaving an unfinished game on the full screen writes it on standard error",
    "with the command that goes on with it.",
    "",
    "With --encoding=auto the texts are UTF-8 when the locale's character set",
    "(LC_ALL, LC_CTYPE, LANG) is UTF-8, and Shift_JIS otherwise. ENC may also be",
    "sjis or cp932 for shift_jis and utf8 for utf-8; values are read in any case.",
    "",
    "The rules and the dialogue are explained in the manual page: man 6 kanji-duel",
};

// The lines --version writes, one write_line each, before run_program exits with kExitPlayed.
constexpr std::array<std::string_view, 3> kVersion = {
    kVersionLine,
    "Copyright (c) 2026 The kanji-duel authors.",
    "License: MIT. This is free software: you are free to change and redistribute it.",
};

// Holds the console's code page for the run and puts it back on every way
// out of run_program, an error unwinding through it included.
class ConsoleCodePageGuard {
 public:
  // Switches the console only when UTF-8 is wanted; otherwise it stores kCodePageUnchanged, which
  // the destructor hands to restore_console_output like any other saved page.
  explicit ConsoleCodePageGuard(bool use_utf8) : previous_(use_utf8 ? use_utf8_console_output() : kCodePageUnchanged) {}
  ~ConsoleCodePageGuard() { restore_console_output(previous_); }
  // Copying is deleted so that only one object ever holds the saved page and restores it; a copy
  // would restore it a second time.
  ConsoleCodePageGuard(const ConsoleCodePageGuard&) = delete;
  ConsoleCodePageGuard& operator=(const ConsoleCodePageGuard&) = delete;

 private:
  // The page that use_utf8_console_output gave back, or kCodePageUnchanged when the console was
  // left alone.
  CodePage previous_;
};

// Only the automatic choice depends on the environment, through the locale; the return after the
// switch covers a value outside the three enumerators.
bool wants_utf8(EncodingChoice encoding) {
  switch (encoding) {
    case EncodingChoice::shift_jis:
      return false;
    case EncodingChoice::utf8:
      return true;
    case EncodingChoice::automatic:
      return locale_uses_utf8();
  }
  return false;
}

// The guard is built before show_rules, so the rules text and the whole game are written under the
// chosen page, and the old page comes back on return or when an exception leaves.
int play(const Options& options) {
  const bool utf8 = wants_utf8(options.encoding);
  const ConsoleCodePageGuard code_page(utf8);
  show_rules(rules_texts(options.language, utf8 ? TextEncoding::utf8 : TextEncoding::shift_jis));
  if (options.computer == ComputerSeat::none) {
    run_game();
    return kExitPlayed;
  }
  // With --computer=both both seat flags are true; with --computer=2 they are {false, true}, so
  // the computer draws only for player 2.
  const bool both = options.computer == ComputerSeat::both;
  Computer engine(computer_settings(options));
  ComputerPlayer computer{both || options.computer == ComputerSeat::player1,
                          both || options.computer == ComputerSeat::player2,
                          [&engine](const SegmentBoard& board) { return engine.choose(drawn_segments(board)).stroke; }};
  run_game(&computer);
  return kExitPlayed;
}

// The hard level plays its opening from the book compiled in; should its
// bytes be damaged, it says so and plays without the book.
void warn_of_a_damaged_book(const Options& options) {
  // The batch mode uses the engine too, so it counts as the computer playing; the warning is given
  // only at the hard level, which is the level that plays from the book.
  const bool computer_plays = options.computer != ComputerSeat::none || options.analyse;
  if (!computer_plays || options.level != Level::hard || builtin_book_error().empty()) return;
  write_error_line(std::string(kErrorPrefix) + "the opening book is damaged (" + builtin_book_error() +
                   "); the computer plays without it");
}

// Two lines on standard error, the prefixed error and then the hint, with the usage exit status.
int usage_error(const std::string& error) {
  write_error_line(std::string(kErrorPrefix) + error);
  write_error_line(kTryHelp);
  return kExitUsage;
}

// An argument as a shell reads it back: bare when it holds only characters
// that mean nothing to a shell, otherwise quoted as messages quote it.
std::string shell_word(std::string_view argument) {
  // Stops at the first character outside the plain set. "--load=1121-0010" and "--think=0.5" stay
  // bare; any other character, such as a space, makes the whole argument quoted.
  for (const char c : argument) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("-_=.,:/+").find(c) != std::string_view::npos;
    if (!plain) return quote_argument(argument);
  }
  return std::string(argument);
}

// After a game left unfinished, the game so far and the command that goes on
// with it, the options that shaped it included:
// "kanji-duel: the game so far: 1121-0010; to go on: kanji-duel --interactive --load=1121-0010".
void tell_the_game_left(const Match& match, const Options& options) {
  // Nothing is written for a game with no strokes or one already won, since neither has anything
  // to go on with.
  if (match.stroke_count() == 0 || match.over()) return;
  const std::string text = write_game_text(match);
  // --interactive comes first because parse_command_line refuses --load without it. game_options
  // never holds --load, so it appears only once in the command.
  std::string command = "kanji-duel --interactive " + shell_word("--load=" + text);
  for (const std::string& option : options.game_options) command += " " + shell_word(option);
  write_error_line(std::string(kErrorPrefix) + "the game so far: " + text + "; to go on: " + command);
}

// The full-screen board. Its terminal is put back before anything here
// runs again, so an error told here stays on the normal screen.
int play_full_screen(const Options& options) {
  // The build's lack of curses is checked before the terminal, so that message wins even when the
  // streams are not terminals.
  if (!full_screen_available()) {
    write_error_line(std::string(kErrorPrefix) +
                     "--interactive is not available in this build: it needs curses, which the Windows build lacks");
    return kExitUsage;
  }
  if (!standard_streams_are_terminals()) return usage_error("--interactive needs a terminal");
  FullScreenSettings settings;
  if (options.computer != ComputerSeat::none) {
    const bool both = options.computer == ComputerSeat::both;
    settings.seats = Seats::with_computer(
        {both || options.computer == ComputerSeat::player1, both || options.computer == ComputerSeat::player2},
        computer_settings(options));
  }
  // Without --lang the settings keep their own language, so the full screen can follow the
  // terminal.
  if (options.language_given) settings.language = options.language;
  settings.message_prefix = kErrorPrefix;
  // An empty optional when --load was not given.
  settings.game = options.load;
  // Captures options by reference; they live in run_program's command_line for the whole call.
  settings.on_leaving = [&options](const Match& match) { tell_the_game_left(match, options); };
  // The first matching handler wins, so these specific cases stand before std::exception. I/O
  // failures and bad_alloc go back out to run_reporting_failures, called from main; any other
  // exception becomes a message and kExitFailure.
  try {
    return run_full_screen(settings);
  } catch (const TerminalRefused& refused) {
    write_error_line(std::string(kErrorPrefix) + refused.what());
    return kExitUsage;
  } catch (const IoFailure&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& failure) {
    write_error_line(std::string(kErrorPrefix) + failure.what());
    return kExitFailure;
  }
}

}  // namespace

// Order matters. Command-line errors come first, then help and version, which parsing stops at.
// The book warning comes next, then the batch mode and the full screen, which parsing keeps apart,
// and otherwise the line dialogue.
int run_program(int argc, char** argv) {
  const CommandLine command_line = parse_command_line(argc, argv);
  if (!command_line.error.empty()) return usage_error(command_line.error);
  const Options& options = command_line.options;
  if (options.help) {
    for (const std::string_view line : kUsage) write_line(line);
    return kExitPlayed;
  }
  if (options.version) {
    for (const std::string_view line : kVersion) write_line(line);
    return kExitPlayed;
  }
  // Written before any mode starts, so it comes ahead of that mode's own output.
  warn_of_a_damaged_book(options);
  if (options.analyse) return run_analysis(options);
  if (options.interactive) return play_full_screen(options);
  return play(options);
}

}  // namespace kanji
