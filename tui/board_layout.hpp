// Where everything stands on the full screen: an 80 x 24 frame, centred in
// a larger window, with the board of 5 x 5 dots, its coordinates, the status
// and message lines and the keys. Positions only; no drawing.
#pragma once

#include <array>
#include <optional>

#include "core/geometry.hpp"
#include "core/move_rules.hpp"

namespace kanji {

// The frame that the whole screen fits in.
inline constexpr int kFrameColumns = 80;
inline constexpr int kFrameRows = 24;

// One unit of the grid: a horizontal stroke spans kUnitColumns - 1 columns
// between its dots, a vertical one kUnitRows - 1 rows, so that each stroke
// is easy to see and to click.
inline constexpr int kUnitColumns = 8;
inline constexpr int kUnitRows = 4;

// The board's dot (0, 0) in the frame, with the column numbers on the row
// above the board and the row numbers kCoordinateGap columns left of it.
inline constexpr int kBoardTop = 3;
inline constexpr int kBoardLeft = 4;
inline constexpr int kCoordinateGap = 3;
inline constexpr int kBoardRows = (kGridSize - 1) * kUnitRows + 1;
inline constexpr int kBoardColumns = (kGridSize - 1) * kUnitColumns + 1;

// The lines of text around the board, as rows of the frame.
inline constexpr int kStatusRow = 0;
inline constexpr int kTypedRow = kBoardTop + kBoardRows + 1;
inline constexpr int kMessageRow = kTypedRow + 1;
// The keys and the players' lines beside the board.
inline constexpr int kPanelLeft = kBoardLeft + kBoardColumns + 3;
inline constexpr int kPanelTop = kBoardTop;

static_assert(kMessageRow < kFrameRows, "the message line must fit the frame");
static_assert(kPanelLeft + 38 <= kFrameColumns, "the key panel must fit the frame");

// A position on the screen, or in the frame, by row and column from 0.
struct ScreenPoint {
  int row;
  int column;
};

constexpr bool operator==(const ScreenPoint& a, const ScreenPoint& b) { return a.row == b.row && a.column == b.column; }

// The frame's top-left corner in a window of `rows` x `columns`, or nothing
// when the window is smaller than the frame.
std::optional<ScreenPoint> frame_origin(int rows, int columns);

// Dot (x, y) in the frame.
constexpr ScreenPoint dot_point(int x, int y) { return {kBoardTop + y * kUnitRows, kBoardLeft + x * kUnitColumns}; }

// The cells between the two dots of a legal stroke in normal form, in the
// frame: kUnitColumns - 1 of them for a horizontal stroke, kUnitRows - 1
// for a vertical one; `count` says how many of `cells` hold one.
struct StrokeCells {
  int count;
  std::array<ScreenPoint, kUnitColumns - 1> cells;
};
StrokeCells stroke_cells(const Move& stroke);

// The stroke whose place holds the frame point: a horizontal stroke's
// place is its own row between its dots, a vertical one's its rows between
// its dots, one column either side of the line included. Nothing elsewhere,
// on a dot or inside a square of the grid.
std::optional<Move> stroke_at(const ScreenPoint& point);

}  // namespace kanji
