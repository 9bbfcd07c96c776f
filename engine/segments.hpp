// The 40 legal strokes as segment numbers, and a set of them as 64 bits.
#pragma once

#include <array>
#include <cstdint>

#include "core/geometry.hpp"
#include "core/move_rules.hpp"
#include "core/segment_board.hpp"

namespace kanji {

// The engine names a stroke by its segment number, 0 to 39, and a set of
// strokes by 40 bits, bit s for segment s (game/match.hpp says which word
// means what across the program). Segments are numbered row by row from
// the top, horizontal strokes first:
//
//   | row y | segments          | strokes                                 |
//   |-------|-------------------|-----------------------------------------|
//   | 0     | 0-3, then 4-8     | (x, 0)-(x + 1, 0), then (x, 0)-(x, 1)   |
//   | 1     | 9-12, then 13-17  | (x, 1)-(x + 1, 1), then (x, 1)-(x, 2)   |
//   | 2     | 18-21, then 22-26 | (x, 2)-(x + 1, 2), then (x, 2)-(x, 3)   |
//   | 3     | 27-30, then 31-35 | (x, 3)-(x + 1, 3), then (x, 3)-(x, 4)   |
//   | 4     | 36-39             | (x, 4)-(x + 1, 4); no vertical strokes  |
//
// with x rising from 0 along each run. A window's three rows of dots thus
// cover one run of consecutive numbers.
inline constexpr int kHorizontalPerRow = kGridSize - 1;
inline constexpr int kSegmentsPerRow = kHorizontalPerRow + kGridSize;
inline constexpr int kSegmentCount = kSegmentsPerRow * (kGridSize - 1) + kHorizontalPerRow;
static_assert(kSegmentCount == 40);
static_assert(kSegmentsPerRow == 9);

inline constexpr std::uint64_t kAllSegments = (std::uint64_t{1} << kSegmentCount) - 1;

constexpr std::uint64_t segment_bit(int segment) { return std::uint64_t{1} << segment; }

constexpr int horizontal_segment(std::int32_t x, std::int32_t y) { return y * kSegmentsPerRow + x; }
constexpr int vertical_segment(std::int32_t x, std::int32_t y) { return y * kSegmentsPerRow + kHorizontalPerRow + x; }
static_assert(horizontal_segment(0, 1) == 9 && vertical_segment(0, 3) == 31 && horizontal_segment(3, 4) == 39);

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
