// The command of each key.
#include "tui/keys.hpp"

namespace kanji {

namespace {

constexpr char32_t kControlD = 0x04;
constexpr char32_t kEscape = 0x1B;
// Terminals send either 0x08 or 0x7F for the backspace key, so both erase.
constexpr char32_t kBackspace = 0x08;
constexpr char32_t kDelete = 0x7F;

// direction only matters for move_cursor; every other command leaves it at up.
Command move(Direction direction) { return {Command::Kind::move_cursor, direction}; }

Command of_character(char32_t c, bool typing) {
  // Only ASCII capitals are folded, so Q quits and H moves left; every other character passes
  // unchanged.
  if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
  // The digit's value is its distance from '0', so '7' gives 7; direction is given as up only to
  // reach the third field.
  if (c >= U'0' && c <= U'9') return {Command::Kind::digit, Direction::up, static_cast<int>(c - U'0')};
  switch (c) {
    case U'h':
      return move(Direction::left);
    case U'j':
      return move(Direction::down);
    case U'k':
      return move(Direction::up);
    case U'l':
      return move(Direction::right);
    case U' ':
    case U'\n':
    case U'\r':
      // The same key separates while numbers are typed and draws at the cursor otherwise.
      return {typing ? Command::Kind::separator : Command::Kind::draw};
    case kBackspace:
    case kDelete:
      return {Command::Kind::erase};
    case kEscape:
      return {Command::Kind::clear};
    case U'u':
      return {Command::Kind::undo};
    case U'r':
      return {Command::Kind::redo};
    case U'n':
      return {Command::Kind::new_game};
    case U'y':
      return {Command::Kind::yes};
    case U'a':
      return {Command::Kind::analysis};
    case U'v':
      return {Command::Kind::review};
    case U'?':
      return {Command::Kind::rules};
    case U'q':
    case kControlD:
      return {Command::Kind::quit};
    case 0:
      return {Command::Kind::none};
    default:
      return {Command::Kind::other};
  }
}

}  // namespace

Command command_for(const Key& key, bool typing) {
  switch (key.kind) {
    case Key::Kind::character:
      return of_character(key.character, typing);
    case Key::Kind::up:
      return move(Direction::up);
    case Key::Kind::down:
      return move(Direction::down);
    case Key::Kind::left:
      return move(Direction::left);
    case Key::Kind::right:
      return move(Direction::right);
    case Key::Kind::home:
      return {Command::Kind::to_start};
    case Key::Kind::end:
      return {Command::Kind::to_end};
    case Key::Kind::enter:
      return {typing ? Command::Kind::separator : Command::Kind::draw};
    case Key::Kind::backspace:
      return {Command::Kind::erase};
    case Key::Kind::click:
      return {Command::Kind::click, Direction::up, 0, key.point};
    case Key::Kind::resize:
      return {Command::Kind::redraw};
    case Key::Kind::unread_report:
      return {Command::Kind::none};
  }
  // Reached only for a kind outside the enum's listed values.
  return {Command::Kind::none};
}

// For the rest "1234;5M" of a report, unread_report opens the tail, each digit and ';' is held,
// and M is held and closes it; a q in place of the M closes the tail and returns false, so the q
// still counts as a key.
bool ReportTail::holds(const Key& key) {
  if (key.kind == Key::Kind::unread_report) {
    open_ = true;
    return true;
  }
  if (!open_) return false;
  const char32_t c = key.character;
  if (key.kind == Key::Kind::character && ((c >= U'0' && c <= U'9') || c == U';')) return true;
  open_ = false;
  // The report's own end belongs to it; any other key ends it unread and counts.
  return key.kind == Key::Kind::character && (c == U'M' || c == U'm');
}

}  // namespace kanji
