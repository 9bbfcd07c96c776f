// The terminal under curses: set up for the full screen, drawn from a Screen,
// read as Keys, and put back as it was.
#pragma once

#include <optional>

#include "tui/keys.hpp"
#include "tui/screen.hpp"

// curses' own name for one terminal it drives (SCREEN).
struct screen;

namespace kanji {

class CursesTerminal {
 public:
  // Takes over the terminal of standard input and output: the locale of
  // the environment for wide characters, keys one at a time without echo,
  // the arrow keys and the mouse, the colours where there are any, no
  // visible cursor, no flow control, standard output blocking. Throws
  // TerminalRefused, the terminal untouched, when curses cannot drive it
  // (an unknown TERM, or one that cannot place the cursor).
  CursesTerminal();
  // Puts the terminal back as it was, the normal screen included.
  ~CursesTerminal();
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  struct Size {
    int rows;
    int columns;
  };
  Size size() const;

  // Shows `screen`; curses sends only the cells that changed. Throws
  // IoFailure when the terminal no longer takes output.
  void draw(const Screen& screen);

  // Puts the terminal back and stops the program (Ctrl-Z); once it is
  // continued, takes the terminal over again, and the next draw repaints
  // every cell.
  void suspend();

  struct Read {
    std::optional<Key> key;
    bool end_of_input = false;
  };
  // The next key, waiting at most `timeout_ms` for one: nothing when none
  // came in time or a signal came first; end_of_input when the input has
  // ended or failed.
  Read read_key(int timeout_ms);

 private:
  // A key that curses has already, without waiting; the rest of a mouse
  // report that curses could not read whole is passed over.
  std::optional<Key> take_key();
  std::optional<Key> decode_key();

  ::screen* screen_;
  bool colours_ = false;
  bool output_was_non_blocking_ = false;
  ReportTail report_tail_;
};

}  // namespace kanji
