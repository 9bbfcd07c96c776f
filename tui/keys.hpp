// What the player does, as the front end reads it: keys and clicks, and the
// command each one gives. The terminal's own codes become a Key elsewhere.
#pragma once

#include "tui/board_layout.hpp"
#include "tui/cursor.hpp"

namespace kanji {

// One event from the terminal.
struct Key {
  enum class Kind {
    character,  // `character` holds it
    up,
    down,
    left,
    right,
    home,
    end,
    enter,
    backspace,
    click,   // the first mouse button went down at `point`, in window coordinates
    resize,  // the window changed size
    // A mouse report too long for the terminal's library to read whole:
    // what is left of it comes next, as characters.
    unread_report,
  };
  Kind kind;
  char32_t character = 0;
  ScreenPoint point{0, 0};
};

// What a key asks the front end to do.
struct Command {
  enum class Kind {
    none,         // no key at all, such as a mouse button let go
    other,        // a key that has no command of its own
    move_cursor,  // `direction`
    draw,         // the stroke under the cursor
    digit,        // `digit`, one number of a typed stroke
    separator,    // a space or Enter between typed numbers
    erase,        // the last typed number
    clear,        // every typed number
    click,        // `point`, in window coordinates
    undo,
    redo,
    new_game,
    yes,  // y: the answer to a question
    rules,
    analysis,  // the analysis's marks on or off
    review,    // the review of the game on, or off again
    to_start,  // Home: in the review, the position before the first stroke
    to_end,    // End: in the review, the position after the last one
    quit,
    redraw,
  };
  Kind kind;
  Direction direction = Direction::up;
  int digit = 0;
  ScreenPoint point{0, 0};
};

// The command of `key`: the arrows and h j k l move, Space and Enter draw
// (or separate typed numbers, `typing` being true when some are typed), a
// digit is typed, Backspace erases one and Escape all of them, a click
// draws, u undoes, r redoes, n starts a new game, y answers yes, a turns
// the analysis on or off, v the review, Home and End go to the review's
// ends, ? shows the rules, q and Ctrl-D quit, and a resize redraws. Letters count in either case. Every other key
// is `other`, which turns a page of the rules; a character 0 is no key.
Command command_for(const Key& key, bool typing);

// Tells apart the rest of a mouse report that could not be read whole
// (`1234;5M` of an overlong "\e[<0;11...1234;5M"), which is no key: the
// digits and semicolons after an unread_report, up to and with the M or m
// that ends the report, or until another key.
class ReportTail {
 public:
  // True when `key` is part of such a rest (an unread_report itself included).
  bool holds(const Key& key);

 private:
  bool open_ = false;
};

}  // namespace kanji
