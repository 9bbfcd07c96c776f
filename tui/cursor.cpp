// Moving the cursor over the lattice of places.
#include "tui/cursor.hpp"

#include <cstdlib>

#include "core/geometry.hpp"

namespace kanji {

namespace {

constexpr int kLatticeLast = 2 * (kGridSize - 1);

// A place is a lattice point whose coordinates add up to an odd number.
constexpr bool is_place(int column, int row) {
  return column >= 0 && column <= kLatticeLast && row >= 0 && row <= kLatticeLast && (column + row) % 2 == 1;
}

// The place on lattice row `row` nearest `goal`, the right one on a tie.
int nearest_place(int row, int goal) {
  int best = -1;
  for (int column = 0; column <= kLatticeLast; ++column) {
    if (!is_place(column, row)) continue;
    if (best < 0 || std::abs(column - goal) <= std::abs(best - goal)) best = column;
  }
  return best;
}

}  // namespace

void Cursor::move(Direction direction) {
  switch (direction) {
    case Direction::left:
    case Direction::right: {
      const int column = column_ + (direction == Direction::left ? -2 : 2);
      if (is_place(column, row_)) column_ = goal_column_ = column;
      return;
    }
    case Direction::up:
    case Direction::down: {
      const int row = row_ + (direction == Direction::up ? -1 : 1);
      if (row < 0 || row > kLatticeLast) return;
      row_ = row;
      column_ = nearest_place(row, goal_column_);
      return;
    }
  }
}

void Cursor::place_on(const Move& stroke) {
  column_ = goal_column_ = stroke.x1 + stroke.x2;
  row_ = stroke.y1 + stroke.y2;
}

Move Cursor::stroke() const {
  const int x = column_ / 2;
  const int y = row_ / 2;
  return row_ % 2 == 0 ? Move{x, y, x + 1, y} : Move{x, y, x, y + 1};
}

}  // namespace kanji
