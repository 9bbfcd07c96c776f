// The terminal's capabilities through terminfo. <term.h> defines a macro for
// every capability's name (lines, columns, ...), so it is kept to this file.
#include "tui/terminal_capabilities.hpp"

#include <curses.h>
#include <term.h>

#include <cstdint>
#include <cstdio>

namespace kanji {

bool terminal_can_address_cursor() {
  int error = 0;
  if (setupterm(nullptr, fileno(stdout), &error) != OK) return false;
  // tigetstr gives (char*)-1 for a name that is no string capability, and
  // nothing for one the terminal lacks.
  const char* const move = tigetstr("cup");
  const bool addressable = move != nullptr && reinterpret_cast<std::intptr_t>(move) != -1 && tigetflag("hc") <= 0;
  del_curterm(cur_term);
  return addressable;
}

}  // namespace kanji
