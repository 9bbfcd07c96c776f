// The full-screen game on a terminal (--interactive): the entry point that
// the command line hands over to.
#pragma once

#include <optional>

#include "game/session.hpp"
#include "texts/rules_texts.hpp"

namespace kanji {

struct FullScreenSettings {
  Seats seats;
  std::optional<Language> language;  // nothing: Japanese where the terminal shows it
};

// True when this build has the full screen: it needs curses, which the
// Windows build lacks.
bool full_screen_available();

// Plays on the terminal of standard input and output, which must both be
// one, until q or the end of input (status 0), a failed write (IoFailure,
// thrown once the terminal is put back) or an ending signal, after which
// the program ends by that signal once the terminal is put back. The
// terminal is put back as it was on every way out, an exception included.
int run_full_screen(const FullScreenSettings& settings);

}  // namespace kanji
