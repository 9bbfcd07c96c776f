// The keyboard's cursor over the places where a stroke can go.
#pragma once

#include "core/move_rules.hpp"

namespace kanji {

enum class Direction { up, down, left, right };

// The places are the 40 unit strokes, seen on a lattice of half units:
// the horizontal stroke from (x, y) sits at (2x + 1, 2y), the vertical one
// from (x, y) at (2x, 2y + 1). Left and right go to the next place on the
// same lattice row, the next stroke of the same kind; up and down go to the
// lattice row above or below, to the place nearest the column the cursor
// last moved to sideways (the nearer on the right when two are as near), so
// that going down and up again comes back to where it started. At an edge
// the cursor stays.
class Cursor {
 public:
  // Starts on the horizontal stroke 1 2 2 2, near the middle of the grid.
  Cursor() = default;

  void move(Direction direction);
  // Puts the cursor on `stroke`, a legal stroke in normal form.
  void place_on(const Move& stroke);

  // The stroke under the cursor, in normal form.
  Move stroke() const;

 private:
  int column_ = 3;  // on the lattice, 0 to 8
  int row_ = 4;
  int goal_column_ = 3;
};

}  // namespace kanji
