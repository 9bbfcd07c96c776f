// A picture of the whole window, cell by cell: what the drawing code shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/board_layout.hpp"

namespace kanji {

// The colour a cell is drawn in: each player's, the analysis's for a
// stroke that wins or loses, or the terminal's own.
enum class Ink : std::uint8_t { normal, player_one, player_two, wins, loses };

// Attributes, which show without colour too.
inline constexpr std::uint8_t kBold = 1;
inline constexpr std::uint8_t kReverse = 2;
inline constexpr std::uint8_t kDim = 4;

struct Cell {
  char32_t glyph = U' ';  // 0: the right half of the wide character before it
  Ink ink = Ink::normal;
  std::uint8_t marks = 0;
};

class Screen {
 public:
  Screen(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const Cell& at(int row, int column) const;
  Cell& at(const ScreenPoint& point);
  bool contains(const ScreenPoint& point) const;

  // Writes `text` from (row, column) on, each wide character in two cells;
  // what falls outside the screen, or a wide character cut at its right
  // edge, is left out.
  void write(int row, int column, std::u32string_view text, Ink ink = Ink::normal, std::uint8_t marks = 0);

  // The glyphs of one row as the terminal shows them, a wide character
  // once, trailing spaces dropped.
  std::u32string row_text(int row) const;

 private:
  int rows_;
  int columns_;
  std::vector<Cell> cells_;
};

}  // namespace kanji
