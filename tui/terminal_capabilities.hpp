// What the terminal that TERM names can do, read from its terminfo entry
// before curses takes the terminal over.
#pragma once

namespace kanji {

// True when the terminfo database knows the terminal of standard output and
// it can move the cursor to any place (cup) and is not a hardcopy one: what
// a full screen needs. Reads only: the terminal is left as it was.
bool terminal_can_address_cursor();

}  // namespace kanji
