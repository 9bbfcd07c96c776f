// Conversions from the game's board to segment sets.
#include "engine/segments.hpp"

#include "engine/bits.hpp"

namespace kanji {

std::uint64_t drawn_segments(const SegmentBoard& board) {
  std::uint64_t drawn = 0;
  for (int segment = 0; segment < kSegmentCount; ++segment) {
    if (cell_drawn(board, segment_index(segment_move(segment)))) drawn |= segment_bit(segment);
  }
  return drawn;
}

}  // namespace kanji
