// The frame's place in the window, and the board's strokes on screen and back.
#include "tui/board_layout.hpp"

namespace kanji {

std::optional<ScreenPoint> frame_origin(int rows, int columns) {
  if (rows < kFrameRows || columns < kFrameColumns) return std::nullopt;
  return ScreenPoint{(rows - kFrameRows) / 2, (columns - kFrameColumns) / 2};
}

StrokeCells stroke_cells(const Move& stroke) {
  StrokeCells result{0, {}};
  const ScreenPoint from = dot_point(stroke.x1, stroke.y1);
  const bool horizontal = stroke.y1 == stroke.y2;
  const int length = horizontal ? kUnitColumns - 1 : kUnitRows - 1;
  for (int step = 1; step <= length; ++step) {
    result.cells[static_cast<std::size_t>(result.count++)] =
        horizontal ? ScreenPoint{from.row, from.column + step} : ScreenPoint{from.row + step, from.column};
  }
  return result;
}

std::optional<Move> stroke_at(const ScreenPoint& point) {
  const int row = point.row - kBoardTop;
  const int column = point.column - kBoardLeft;
  if (row < 0 || column < -1 || row >= kBoardRows || column > kBoardColumns) return std::nullopt;
  const int y = row / kUnitRows;
  const int row_in_unit = row % kUnitRows;
  // The dot column nearest the point, and how far it is.
  const int x = (column + kUnitColumns / 2) / kUnitColumns;
  const int off_line = column - x * kUnitColumns;
  if (row_in_unit == 0) {
    // On a row of dots: between two dots is a horizontal stroke's place.
    if (column <= 0 || column >= kBoardColumns - 1 || column % kUnitColumns == 0) return std::nullopt;
    const int left = column / kUnitColumns;
    return Move{left, y, left + 1, y};
  }
  if (off_line < -1 || off_line > 1 || x < 0 || x >= kGridSize) return std::nullopt;
  return Move{x, y, x, y + 1};
}

}  // namespace kanji
