// The 72 placed patterns (8 shapes in 9 windows) as segment sets, built from core's pattern table.
#pragma once

#include <array>
#include <cstdint>

#include "core/kanji_patterns.hpp"
#include "engine/bits.hpp"
#include "engine/segments.hpp"

namespace kanji {

inline constexpr int kPlacedPatternCount = kWindowCount * kKanjiPatternCount;

// Window by window in kWindowBases order, each holding the eight shapes in
// kKanjiPatterns order. A pattern's cell is its window's base plus the
// shape's offset, exactly as the win test reads the board.
inline constexpr std::array<std::uint64_t, kPlacedPatternCount> kPlacedPatterns = [] {
  std::array<std::uint64_t, kPlacedPatternCount> masks{};
  std::size_t next = 0;
  for (const int base : kWindowBases) {
    for (const KanjiPattern& pattern : kKanjiPatterns) {
      std::uint64_t mask = 0;
      for (int i = 0; i < pattern.segment_count; ++i) {
        const int cell = base + pattern.offsets[static_cast<std::size_t>(i)];
        mask |= segment_bit(kSegmentOfCell[static_cast<std::size_t>(cell)]);
      }
      masks[next++] = mask;
    }
  }
  return masks;
}();

constexpr bool placed_patterns_are_distinct_legal_strokes() {
  for (std::size_t i = 0; i < kPlacedPatterns.size(); ++i) {
    const int size = kKanjiPatterns[i % kKanjiPatterns.size()].segment_count;
    if (count_bits(kPlacedPatterns[i]) != size || (kPlacedPatterns[i] & ~kAllSegments) != 0) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kPlacedPatterns[i] == kPlacedPatterns[j]) return false;
    }
  }
  return true;
}

static_assert(kPlacedPatternCount == 72);
static_assert(placed_patterns_are_distinct_legal_strokes(),
              "every placed pattern must be as many legal strokes as its shape, and no two alike");

}  // namespace kanji
