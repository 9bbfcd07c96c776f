// The full screen in a build without curses: there is none.
#include "tui/full_screen.hpp"

namespace kanji {

bool full_screen_available() { return false; }

int run_full_screen(const FullScreenSettings& /*settings*/) { return 1; }

}  // namespace kanji
