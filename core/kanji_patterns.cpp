// The win test, and compile-time checks that the pattern table is coherent.
#include "core/kanji_patterns.hpp"

namespace kanji {

namespace {

constexpr std::int32_t kLastInWindow = kWindowDots - 1;

// A quarter turn clockwise on screen, where y grows downwards.
constexpr RelativeSegment turn_clockwise(const RelativeSegment& s) {
  // A coordinate v becomes 2 - v, and the turn can put the far end first, so the result is
  // normalised: (0,0)-(0,1) turns to (2,0)-(1,0), stored as (1,0)-(2,0).
  RelativeSegment turned{kLastInWindow - s.b, s.a, kLastInWindow - s.d, s.c};
  const Move ordered = normalize_move(Move{turned.a, turned.b, turned.c, turned.d});
  return {ordered.x1, ordered.y1, ordered.x2, ordered.y2};
}

// Comparing cells rather than segment positions lets the turned pattern list its segments in any
// order.
constexpr bool has_offset(const KanjiPattern& pattern, int offset) {
  for (int i = 0; i < pattern.segment_count; ++i) {
    if (pattern.offsets[static_cast<std::size_t>(i)] == offset) return true;
  }
  return false;
}

// `next` holds exactly the segments of `pattern` turned a quarter turn.
constexpr bool is_quarter_turn_of(const KanjiPattern& next, const KanjiPattern& pattern) {
  // With equal counts and no repeated segment in either pattern, finding every turned segment in
  // `next` means the two sets match exactly.
  if (next.segment_count != pattern.segment_count) return false;
  for (int i = 0; i < pattern.segment_count; ++i) {
    const RelativeSegment t = turn_clockwise(pattern.segments[static_cast<std::size_t>(i)]);
    if (!has_offset(next, cell_of(t.a, t.b, t.c, t.d))) return false;
  }
  return true;
}

constexpr bool is_unit_segment_in_window(const RelativeSegment& s) {
  const Move move{s.a, s.b, s.c, s.d};
  // validate_move already keeps every coordinate at or above zero, so the upper bound of 2 on the
  // far end is all that is left to keep the segment inside the window.
  return validate_move(move) && normalize_move(move) == move && s.c <= kLastInWindow && s.d <= kLastInWindow;
}

constexpr bool families_turn_clockwise() {
  // Families are four consecutive entries; the wrap to turn 0 makes the third quarter turn lead
  // back to upright.
  for (int family = 0; family < kKanjiPatternCount; family += kOrientations) {
    for (int turn = 0; turn < kOrientations; ++turn) {
      const auto& pattern = kKanjiPatterns[static_cast<std::size_t>(family + turn)];
      const auto& next = kKanjiPatterns[static_cast<std::size_t>(family + (turn + 1) % kOrientations)];
      if (!is_quarter_turn_of(next, pattern)) return false;
    }
  }
  return true;
}

constexpr bool segments_are_window_units() {
  for (const KanjiPattern& pattern : kKanjiPatterns) {
    for (int i = 0; i < pattern.segment_count; ++i) {
      if (!is_unit_segment_in_window(pattern.segments[static_cast<std::size_t>(i)])) return false;
    }
  }
  return true;
}

static_assert(families_turn_clockwise(), "each orientation must be the one before turned a quarter turn clockwise");
static_assert(segments_are_window_units(), "pattern segments must be unit segments inside a 3 x 3 window");

// cell_of is linear, so base plus offset is the segment's cell in the window: the base of origin
// (1,1) is 156, and the offset of (0,0)-(1,0) is 5, giving 161, the cell of (1,1)-(2,1).
bool pattern_complete(const SegmentBoard& board, int base, const KanjiPattern& pattern) {
  for (int i = 0; i < pattern.segment_count; ++i) {
    if (!cell_drawn(board, base + pattern.offsets[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

}  // namespace

// At most 9 windows times 8 patterns are tested, stopping at the first complete one.
std::optional<CompletedKanji> completed_kanji(const SegmentBoard& board) {
  for (int window = 0; window < kWindowCount; ++window) {
    for (int pattern = 0; pattern < kKanjiPatternCount; ++pattern) {
      if (pattern_complete(board, kWindowBases[static_cast<std::size_t>(window)],
                           kKanjiPatterns[static_cast<std::size_t>(pattern)])) {
        return CompletedKanji{pattern, window};
      }
    }
  }
  return std::nullopt;
}

}  // namespace kanji
