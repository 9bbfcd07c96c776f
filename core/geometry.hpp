// Sizes of the dot grid, the segment table and the 3 x 3-dot windows.
#pragma once

#include <cstdint>

namespace kanji {

// Dots per side of the grid; every coordinate of a dot is 0 to kGridSize - 1.
inline constexpr std::int32_t kGridSize = 5;

// One cell for every combination of four coordinates (x1, y1, x2, y2).
inline constexpr int kBoardCells = kGridSize * kGridSize * kGridSize * kGridSize;

// A kanji is drawn inside a window of 3 x 3 dots; its origin runs over
// kWindowOrigins positions along each axis.
inline constexpr std::int32_t kWindowDots = 3;
inline constexpr std::int32_t kWindowOrigins = kGridSize - kWindowDots + 1;
inline constexpr int kWindowCount = kWindowOrigins * kWindowOrigins;

// The four coordinates of a segment read as the digits of a base-5 number,
// x1 the most significant.
constexpr int cell_of(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return ((x1 * kGridSize + y1) * kGridSize + x2) * kGridSize + y2;
}

// Cells of the unit segments that start at dot (x, y).
constexpr int horizontal_cell(std::int32_t x, std::int32_t y) { return cell_of(x, y, x + 1, y); }
constexpr int vertical_cell(std::int32_t x, std::int32_t y) { return cell_of(x, y, x, y + 1); }

static_assert(kBoardCells == 625);
static_assert(horizontal_cell(1, 1) == 161);
static_assert(vertical_cell(0, 0) == 1 && vertical_cell(4, 3) == 599);

}  // namespace kanji
