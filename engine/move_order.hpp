// The order in which the solver tries strokes: fewest safe replies first.
#pragma once

#include <array>
#include <cstdint>

#include "engine/safety.hpp"
#include "engine/segments.hpp"

namespace kanji {

struct OrderedStroke {
  int segment;
  std::uint64_t safe_after;  // the opponent's safe replies after it
};

struct StrokeOrder {
  std::array<OrderedStroke, kSegmentCount> strokes;
  int count;
};

// The safe strokes, those that leave the opponent the fewest safe replies
// first (ties by segment number). A stroke that leaves none wins at once and
// so comes first; few replies also make the refutation search small.
StrokeOrder order_strokes(const SafeReplies& replies);

}  // namespace kanji
