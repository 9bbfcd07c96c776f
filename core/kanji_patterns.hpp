// The eight winning shapes (山 and 下 in four orientations) and the win test.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/geometry.hpp"
#include "core/segment_board.hpp"

namespace kanji {

// A unit segment (a, b)-(c, d) relative to a window's top-left dot, each
// coordinate 0 to 2, smaller end point first.
struct RelativeSegment {
  std::int32_t a;
  std::int32_t b;
  std::int32_t c;
  std::int32_t d;
};

inline constexpr int kMaxPatternSegments = 6;

// One orientation of one kanji. Because segment_index is linear, the cell of
// each segment in a window is that window's base plus a fixed offset.
struct KanjiPattern {
  std::string_view name;
  int segment_count;
  std::array<RelativeSegment, kMaxPatternSegments> segments;
  std::array<int, kMaxPatternSegments> offsets;
};

constexpr KanjiPattern make_pattern(std::string_view name, std::initializer_list<RelativeSegment> segments) {
  KanjiPattern pattern{name, 0, {}, {}};
  for (const RelativeSegment& s : segments) {
    pattern.segments[static_cast<std::size_t>(pattern.segment_count)] = s;
    pattern.offsets[static_cast<std::size_t>(pattern.segment_count)] = cell_of(s.a, s.b, s.c, s.d);
    ++pattern.segment_count;
  }
  return pattern;
}

// The two kanji, each in kOrientations quarter turns.
enum class Kanji { mountain, below };
inline constexpr int kOrientations = 4;
inline constexpr int kKanjiPatternCount = 2 * kOrientations;

// Each family upright first, then turned one, two and three quarter turns
// clockwise as seen on screen (y grows downwards). Every shape is a bar, a
// long stroke through the centre dot (1, 1), and short strokes.
inline constexpr std::array<KanjiPattern, kKanjiPatternCount> kKanjiPatterns = {{
    // 山 bar at the bottom, short strokes up from its ends.
    make_pattern("Mountain0", {{0, 2, 1, 2}, {1, 2, 2, 2}, {1, 0, 1, 1}, {1, 1, 1, 2}, {0, 1, 0, 2}, {2, 1, 2, 2}}),
    // 山 bar on the left.
    make_pattern("Mountain90", {{0, 0, 0, 1}, {0, 1, 0, 2}, {0, 1, 1, 1}, {1, 1, 2, 1}, {0, 0, 1, 0}, {0, 2, 1, 2}}),
    // 山 bar at the top.
    make_pattern("Mountain180", {{0, 0, 1, 0}, {1, 0, 2, 0}, {1, 0, 1, 1}, {1, 1, 1, 2}, {0, 0, 0, 1}, {2, 0, 2, 1}}),
    // 山 bar on the right.
    make_pattern("Mountain270", {{2, 0, 2, 1}, {2, 1, 2, 2}, {0, 1, 1, 1}, {1, 1, 2, 1}, {1, 0, 2, 0}, {1, 2, 2, 2}}),
    // 下 bar at the top, short stroke to the right.
    make_pattern("Below0", {{0, 0, 1, 0}, {1, 0, 2, 0}, {1, 0, 1, 1}, {1, 1, 1, 2}, {1, 1, 2, 1}}),
    // 下 bar on the right, short stroke downwards.
    make_pattern("Below90", {{2, 0, 2, 1}, {2, 1, 2, 2}, {0, 1, 1, 1}, {1, 1, 2, 1}, {1, 1, 1, 2}}),
    // 下 bar at the bottom, short stroke to the left.
    make_pattern("Below180", {{0, 2, 1, 2}, {1, 2, 2, 2}, {1, 0, 1, 1}, {1, 1, 1, 2}, {0, 1, 1, 1}}),
    // 下 bar on the left, short stroke upwards.
    make_pattern("Below270", {{0, 0, 0, 1}, {0, 1, 0, 2}, {0, 1, 1, 1}, {1, 1, 2, 1}, {1, 0, 1, 1}}),
}};

// segment_index of (ox, oy)-(ox, oy): the cell that a window's offsets add to.
constexpr int window_base(std::int32_t ox, std::int32_t oy) { return cell_of(ox, oy, ox, oy); }

// Window bases in test order: ox in the outer loop, oy in the inner one.
inline constexpr std::array<int, kWindowCount> kWindowBases = [] {
  std::array<int, kWindowCount> bases{};
  std::size_t next = 0;
  for (std::int32_t ox = 0; ox < kWindowOrigins; ++ox) {
    for (std::int32_t oy = 0; oy < kWindowOrigins; ++oy) bases[next++] = window_base(ox, oy);
  }
  return bases;
}();

// The origin (top-left dot) of window `window`, an index into kWindowBases.
struct WindowOrigin {
  std::int32_t x;
  std::int32_t y;
};
constexpr WindowOrigin window_origin(int window) { return {window / kWindowOrigins, window % kWindowOrigins}; }

// A complete pattern: its index in kKanjiPatterns and its window's in
// kWindowBases.
struct CompletedKanji {
  int pattern;
  int window;
};

constexpr Kanji kanji_of(int pattern) { return pattern < kOrientations ? Kanji::mountain : Kanji::below; }
// Quarter turns clockwise from upright.
constexpr int quarter_turns_of(int pattern) { return pattern % kOrientations; }

// The win test: the first complete pattern, windows in kWindowBases order
// and patterns in kKanjiPatterns order within each, or nothing. Reads the
// board only and keeps nothing between calls.
std::optional<CompletedKanji> completed_kanji(const SegmentBoard& board);

// True when some pattern is complete in some window: a yes or no for the
// dialogue's win test, which needs no more; completed_kanji above says which
// pattern and where.
inline bool find_completed_kanji(const SegmentBoard& board) { return completed_kanji(board).has_value(); }

static_assert(window_base(window_origin(5).x, window_origin(5).y) == kWindowBases[5]);

}  // namespace kanji
