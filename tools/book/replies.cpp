// The safe replies of Player 2, each position in its smallest turn.
#include "tools/book/replies.hpp"

#include <algorithm>

#include "engine/bits.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "engine/segments.hpp"

namespace kanji::book_builder {

std::vector<std::uint64_t> replies_after(std::uint64_t drawn, int segment) {
  const std::uint64_t after = drawn | segment_bit(segment);
  std::vector<std::uint64_t> replies;
  // Each step clears the lowest set bit of `rest`, so the loop visits every safe stroke once.
  for (std::uint64_t rest = safe_strokes(after); rest != 0; rest &= rest - 1) {
    replies.push_back(canonical_key(after | segment_bit(lowest_bit(rest))));
  }
  // Turns of one position share a canonical key, so sorting and then unique leave each key once,
  // in ascending order.
  std::sort(replies.begin(), replies.end());
  replies.erase(std::unique(replies.begin(), replies.end()), replies.end());
  return replies;
}

}  // namespace kanji::book_builder
