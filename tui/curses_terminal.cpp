// The terminal driven through ncurses with wide characters.
#include "tui/curses_terminal.hpp"

#include <curses.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/argument_quoting.hpp"
#include "io/io_failure.hpp"
#include "io/platform.hpp"
#include "tui/full_screen.hpp"
#include "tui/terminal_capabilities.hpp"

namespace kanji {

namespace {

// The colour pairs of the two players.
constexpr short kPlayerOnePair = 1;
constexpr short kPlayerTwoPair = 2;
// The analysis's marks: green for a stroke that wins, yellow for one that
// loses, apart from both players' colours; the marks differ without colour.
constexpr short kWinsPair = 3;
constexpr short kLosesPair = 4;

// The players' colours, chosen to read on a light background and on a dark
// one alike: in xterm's palette red (#cd0000) has a contrast of 5.8:1 on
// white and 3.6:1 on black, bright blue (#5c5cff) 4.7:1 and 4.4:1, and
// magenta (#cd00cd), for a terminal of eight colours, 4.7:1 and 4.5:1.
constexpr short kBrightBlue = COLOR_BLUE + 8;
constexpr short kPlayerTwoColour = COLOR_RED;

// Long enough for an escape sequence from a terminal to arrive whole, short
// enough that Escape alone still feels immediate.
constexpr int kEscapeDelayMs = 25;

// The mouse events that draw: a press, or a click where the terminal
// reports one.
constexpr mmask_t kClicks = BUTTON1_PRESSED | BUTTON1_CLICKED;

// The character of a key that has none, such as F1: a key all the same.
constexpr char32_t kNoCharacter = U'\uFFFF';

// True when the environment asks for no colour: NO_COLOR set, and not empty.
bool colour_unwanted() {
  const char* no_colour = std::getenv("NO_COLOR");
  return no_colour != nullptr && *no_colour != '\0';
}

[[noreturn]] void refuse_terminal() {
  const char* term = std::getenv("TERM");
  throw TerminalRefused("cannot drive the terminal " + quote_argument(term != nullptr ? term : "") + " full-screen");
}

}  // namespace

CursesTerminal::CursesTerminal() {
  std::setlocale(LC_ALL, "");
  // A terminal that cannot place the cursor would take a full screen as
  // garbled lines: it is refused before anything is sent to it.
  if (!terminal_can_address_cursor()) refuse_terminal();
  // The stop is taken in the loop, not in a handler of curses' own, which
  // would run curses in the middle of whatever the program was doing.
  catch_terminal_stop();
  // curses spins on a write that would block (a non-blocking standard
  // output whose terminal has stopped); a blocking one waits instead.
  output_was_non_blocking_ = make_standard_output_blocking();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    if (output_was_non_blocking_) make_standard_output_non_blocking();
    refuse_terminal();
  }
  set_term(screen_);
  cbreak();
  noecho();
  nonl();
  // Ctrl-S would stop every update, the game's own end included, until
  // Ctrl-Q; without flow control it is a key like another. curses keeps
  // the modes set here for each return from a suspension, and puts the
  // terminal's own back at the end.
  turn_off_flow_control();
  def_prog_mode();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  curs_set(0);
  mousemask(kClicks, nullptr);
  // Each press is reported at once, not held back to see whether a click follows.
  mouseinterval(0);
  // Without colour the players' strokes still differ by their lines.
  if (has_colors() && !colour_unwanted()) {
    colours_ = true;
    start_color();
    const short background = use_default_colors() == OK ? -1 : COLOR_BLACK;
    init_pair(kPlayerOnePair, COLORS > kBrightBlue ? kBrightBlue : COLOR_MAGENTA, background);
    init_pair(kPlayerTwoPair, kPlayerTwoColour, background);
    init_pair(kWinsPair, COLOR_GREEN, background);
    init_pair(kLosesPair, COLOR_YELLOW, background);
  }
}

CursesTerminal::~CursesTerminal() {
  endwin();
  delscreen(screen_);
  if (output_was_non_blocking_) make_standard_output_non_blocking();
}

void CursesTerminal::suspend() {
  endwin();
  if (output_was_non_blocking_) make_standard_output_non_blocking();
  stop_until_continued();
  if (output_was_non_blocking_) make_standard_output_blocking();
  // The terminal may show anything now: the next update repaints it all,
  // and takes the terminal's modes over again.
  clearok(curscr, TRUE);
}

CursesTerminal::Size CursesTerminal::size() const {
  int rows = 0;
  int columns = 0;
  getmaxyx(stdscr, rows, columns);
  return {rows, columns};
}

void CursesTerminal::draw(const Screen& screen) {
  werase(stdscr);
  for (int row = 0; row < screen.rows(); ++row) {
    for (int column = 0; column < screen.columns(); ++column) {
      const Cell& cell = screen.at(row, column);
      if (cell.glyph == 0 || (cell.glyph == U' ' && cell.marks == 0)) continue;
      attr_t attributes = A_NORMAL;
      if ((cell.marks & kBold) != 0) attributes |= A_BOLD;
      if ((cell.marks & kReverse) != 0) attributes |= A_REVERSE;
      if ((cell.marks & kDim) != 0) attributes |= A_DIM;
      short pair = 0;
      if (colours_ && cell.ink == Ink::player_one) pair = kPlayerOnePair;
      if (colours_ && cell.ink == Ink::player_two) pair = kPlayerTwoPair;
      if (colours_ && cell.ink == Ink::wins) pair = kWinsPair;
      if (colours_ && cell.ink == Ink::loses) pair = kLosesPair;
      const wchar_t text[2] = {static_cast<wchar_t>(cell.glyph), L'\0'};
      cchar_t character;
      setcchar(&character, text, attributes, pair, nullptr);
      mvwadd_wch(stdscr, row, column, &character);
    }
  }
  wnoutrefresh(stdscr);
  doupdate();
  // curses keeps no note of a failed write of its own, so the terminal is
  // asked once more whether it still takes output.
  if (const int error = check_standard_output()) throw io_failure("writing", "standard output", error);
}

std::optional<Key> CursesTerminal::take_key() {
  for (;;) {
    std::optional<Key> key = decode_key();
    if (!key || !report_tail_.holds(*key)) return key;
  }
}

std::optional<Key> CursesTerminal::decode_key() {
  wint_t code = 0;
  const int got = wget_wch(stdscr, &code);
  if (got == ERR) return std::nullopt;
  if (got == OK) {
    if (code == L'\r' || code == L'\n') return Key{Key::Kind::enter};
    return Key{Key::Kind::character, static_cast<char32_t>(code)};
  }
  switch (code) {
    case KEY_UP:
      return Key{Key::Kind::up};
    case KEY_DOWN:
      return Key{Key::Kind::down};
    case KEY_LEFT:
      return Key{Key::Kind::left};
    case KEY_RIGHT:
      return Key{Key::Kind::right};
    case KEY_HOME:
      return Key{Key::Kind::home};
    case KEY_END:
      return Key{Key::Kind::end};
    case KEY_ENTER:
      return Key{Key::Kind::enter};
    case KEY_BACKSPACE:
      return Key{Key::Kind::backspace};
    case KEY_RESIZE:
      return Key{Key::Kind::resize};
    case KEY_MOUSE: {
      MEVENT event{};
      // curses gives up on a report too long for it, and leaves its rest.
      if (getmouse(&event) != OK) return Key{Key::Kind::unread_report};
      if ((event.bstate & kClicks) != 0) return Key{Key::Kind::click, 0, ScreenPoint{event.y, event.x}};
      // Other mouse events (a release) are no key.
      return Key{Key::Kind::character, 0};
    }
    default:
      // A key the game has no use for (a function key).
      return Key{Key::Kind::character, kNoCharacter};
  }
}

CursesTerminal::Read CursesTerminal::read_key(int timeout_ms) {
  if (std::optional<Key> key = take_key()) return {key};
  switch (wait_for_standard_input(timeout_ms)) {
    case InputWait::timed_out:
    case InputWait::interrupted:
      return {};
    case InputWait::ready:
      break;
  }
  if (std::optional<Key> key = take_key()) return {key};
  // Input that is ready and still gives no key may be part of a sequence
  // that curses waits for; once more ready with nothing, it has ended.
  if (wait_for_standard_input(0) != InputWait::ready) return {};
  if (std::optional<Key> key = take_key()) return {key};
  return {std::nullopt, true};
}

}  // namespace kanji
