// The window's cells.
#include "tui/screen.hpp"

#include <cassert>

#include "tui/screen_text.hpp"

namespace kanji {

// Negative sizes become 0, giving an empty screen whose `contains` is false everywhere, so every
// `write` leaves it unchanged.
Screen::Screen(int rows, int columns)
    : rows_(rows < 0 ? 0 : rows),
      columns_(columns < 0 ? 0 : columns),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {}

bool Screen::contains(const ScreenPoint& point) const {
  return point.row >= 0 && point.row < rows_ && point.column >= 0 && point.column < columns_;
}

const Cell& Screen::at(int row, int column) const {
  assert(contains({row, column}));
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
}

Cell& Screen::at(const ScreenPoint& point) {
  assert(contains(point));
  return cells_[static_cast<std::size_t>(point.row) * static_cast<std::size_t>(columns_) +
                static_cast<std::size_t>(point.column)];
}

void Screen::write(int row, int column, std::u32string_view text, Ink ink, std::uint8_t marks) {
  for (const char32_t c : text) {
    const int width = display_width(c);
    // The test is on the character's last cell. In a 10-column row, a wide character at column 9
    // needs column 10, so it is skipped, yet the column still moves on by 2.
    if (column >= 0 && contains({row, column + width - 1})) {
      at({row, column}) = Cell{c, ink, marks};
      // Glyph 0 marks the right half, which `row_text` skips, so the wide character is counted
      // once.
      if (width == 2) at({row, column + 1}) = Cell{0, ink, marks};
    }
    column += width;
  }
}

std::u32string Screen::row_text(int row) const {
  std::u32string text;
  for (int column = 0; column < columns_; ++column) {
    if (at(row, column).glyph != 0) text += at(row, column).glyph;
  }
  // A row of only spaces gives npos, and npos + 1 wraps to 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(U' ') + 1);
}

}  // namespace kanji
