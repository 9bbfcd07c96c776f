// The terminal driven through ncurses with wide characters.
#include "tui/curses_terminal.hpp"

#include <curses.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "io/io_failure.hpp"
#include "io/platform.hpp"

namespace kanji {

namespace {

// The colour pairs of the two players.
constexpr short kPlayerOnePair = 1;
constexpr short kPlayerTwoPair = 2;

// Long enough for an escape sequence from a terminal to arrive whole, short
// enough that Escape alone still feels immediate.
constexpr int kEscapeDelayMs = 25;

// The mouse events that draw: a press, or a click where the terminal
// reports one.
constexpr mmask_t kClicks = BUTTON1_PRESSED | BUTTON1_CLICKED;

// The character of a key that has none, such as F1: a key all the same.
constexpr char32_t kNoCharacter = U'\uFFFF';

}  // namespace

CursesTerminal::CursesTerminal() {
  std::setlocale(LC_ALL, "");
  // The stop is taken in the loop, not in a handler of curses' own, which
  // would run curses in the middle of whatever the program was doing.
  catch_terminal_stop();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot drive the terminal '") + (term != nullptr ? term : "") +
                             "' full-screen");
  }
  set_term(screen_);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  curs_set(0);
  mousemask(kClicks, nullptr);
  // Each press is reported at once, not held back to see whether a click follows.
  mouseinterval(0);
  if (has_colors()) {
    colours_ = true;
    start_color();
    const short background = use_default_colors() == OK ? -1 : COLOR_BLACK;
    init_pair(kPlayerOnePair, COLOR_CYAN, background);
    init_pair(kPlayerTwoPair, COLOR_MAGENTA, background);
  }
}

CursesTerminal::~CursesTerminal() {
  endwin();
  delscreen(screen_);
}

void CursesTerminal::suspend() {
  endwin();
  stop_until_continued();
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
    case KEY_ENTER:
      return Key{Key::Kind::enter};
    case KEY_BACKSPACE:
      return Key{Key::Kind::backspace};
    case KEY_RESIZE:
      return Key{Key::Kind::resize};
    case KEY_MOUSE: {
      MEVENT event{};
      if (getmouse(&event) == OK && (event.bstate & kClicks) != 0) {
        return Key{Key::Kind::click, 0, ScreenPoint{event.y, event.x}};
      }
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
