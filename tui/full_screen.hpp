// The full-screen game on a terminal (--interactive): the entry point that
// the command line hands over to.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "game/match.hpp"
#include "game/session.hpp"
#include "texts/rules_texts.hpp"

namespace kanji {

struct FullScreenSettings {
  Seats seats;
  std::optional<Language> language;  // nothing: the locale's language, Japanese where the terminal shows it
  std::string_view message_prefix;   // what begins a line on standard error: the program's name and ": "
  std::optional<Match> game;         // the game to go on with; nothing: an empty board
  // Told the game on the board when the player leaves it (q, the end of
  // input, an ending signal), once the terminal is put back and before a
  // signal ends the program.
  std::function<void(const Match&)> on_leaving;
};

// Thrown, before the terminal is touched, when curses cannot drive it full
// screen: TERM names no terminal the system knows, or one that cannot move
// its cursor (dumb, a hardcopy terminal). The message names it, quoted.
class TerminalRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when this build has the full screen: it needs curses, which the
// Windows build lacks.
bool full_screen_available();

// Plays on the terminal of standard input and output, which must both be
// one, until q or the end of input (status 0), a failed write (IoFailure,
// thrown once the terminal is put back) or an ending signal, after which
// the program ends by that signal once the terminal is put back; the
// hang-up of the controlling terminal ends it by SIGHUP. The terminal is
// put back as it was on every way out, an exception included. Where the
// language asked for cannot be shown, the texts are English, and one line
// on standard error says why once the terminal is put back.
int run_full_screen(const FullScreenSettings& settings);

}  // namespace kanji
