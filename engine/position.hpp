// The 40 legal strokes as segment numbers, and a set of them as 64 bits.
#pragma once

#include <array>
#include <cstdint>

#include "core/geometry.hpp"
#include "core/move_rules.hpp"
#include "core/segment_board.hpp"

namespace kanji {

// Segments are numbered row by row from the top: in row y, first the four
// horizontal strokes from (x, y) to (x + 1, y), x = 0 to 3, then the five
// vertical strokes from (x, y) down to (x, y + 1), x = 0 to 4. The bottom row
// has horizontal strokes only. A window's three rows of dots thus cover one
// run of consecutive numbers.
inline constexpr int kHorizontalPerRow = kGridSize - 1;
inline constexpr int kSegmentsPerRow = kHorizontalPerRow + kGridSize;
inline constexpr int kSegmentCount = kSegmentsPerRow * (kGridSize - 1) + kHorizontalPerRow;
static_assert(kSegmentCount == 40);

inline constexpr std::uint64_t kAllSegments = (std::uint64_t{1} << kSegmentCount) - 1;

constexpr std::uint64_t segment_bit(int segment) { return std::uint64_t{1} << segment; }

constexpr int horizontal_segment(std::int32_t x, std::int32_t y) { return y * kSegmentsPerRow + x; }
constexpr int vertical_segment(std::int32_t x, std::int32_t y) { return y * kSegmentsPerRow + kHorizontalPerRow + x; }

// The stroke of a segment number, in normal form.
constexpr Move segment_move(int segment) {
  const std::int32_t y = segment / kSegmentsPerRow;
  const std::int32_t column = segment % kSegmentsPerRow;
  if (column < kHorizontalPerRow) return Move{column, y, column + 1, y};
  const std::int32_t x = column - kHorizontalPerRow;
  return Move{x, y, x, y + 1};
}

// Segment number of every board cell; -1 where the cell is no legal stroke.
inline constexpr std::array<std::int8_t, kBoardCells> kSegmentOfCell = [] {
  std::array<std::int8_t, kBoardCells> segments{};
  for (std::int8_t& segment : segments) segment = -1;
  for (int segment = 0; segment < kSegmentCount; ++segment) {
    segments[static_cast<std::size_t>(segment_index(segment_move(segment)))] = static_cast<std::int8_t>(segment);
  }
  return segments;
}();

// The segment number of a legal move in normal form (validate_move gave true).
constexpr int segment_of(const Move& move) { return kSegmentOfCell[static_cast<std::size_t>(segment_index(move))]; }

constexpr bool segments_match_cells() {
  for (std::int32_t x = 0; x < kGridSize; ++x) {
    for (std::int32_t y = 0; y < kGridSize; ++y) {
      if (x + 1 < kGridSize &&
          kSegmentOfCell[static_cast<std::size_t>(horizontal_cell(x, y))] != horizontal_segment(x, y))
        return false;
      if (y + 1 < kGridSize && kSegmentOfCell[static_cast<std::size_t>(vertical_cell(x, y))] != vertical_segment(x, y))
        return false;
    }
  }
  int cells = 0;
  for (const std::int8_t segment : kSegmentOfCell) cells += segment >= 0 ? 1 : 0;
  return cells == kSegmentCount;
}
static_assert(segments_match_cells(),
              "each legal stroke's cell must hold its own segment number, and no other cell one");

// The drawn strokes of a board as a segment set.
std::uint64_t drawn_segments(const SegmentBoard& board);

}  // namespace kanji
