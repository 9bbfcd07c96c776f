// Gathering the book's entries from the proved strokes, depth first.
#include "tools/book/book_entries.hpp"

#include <unordered_set>
#include <utility>

#include "engine/bits.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "engine/segments.hpp"
#include "tools/book/failure.hpp"
#include "tools/book/position_text.hpp"

namespace kanji::book_builder {

// Walks the strategy's tree depth first from `root`, turning each position before the last level
// into an entry and each reply at the last level into one of that entry's answers.
std::vector<BookEntry> collect_entries(const std::unordered_map<std::uint64_t, int>& strokes, std::uint64_t root,
                                       int root_segment, std::map<int, std::size_t>& by_depth) {
  // The root's stroke comes from `root_segment` because `strokes` need not hold the root; any
  // other key without a stroke stops the build through fail.
  const auto stroke_of = [&](std::uint64_t key) {
    if (key == root) return root_segment;
    const auto found = strokes.find(key);
    if (found == strokes.end()) fail("the strategy has no stroke in " + hex(key));
    return found->second;
  };
  std::vector<BookEntry> entries;
  std::unordered_set<std::uint64_t> seen;
  std::vector<std::uint64_t> stack{root};
  while (!stack.empty()) {
    const std::uint64_t key = stack.back();
    stack.pop_back();
    // A position reached by several paths, or by turns that share one canonical key, becomes an
    // entry only once.
    if (!seen.insert(key).second) continue;
    BookEntry entry{key, stroke_of(key), {}};
    // The depth is the number of drawn segments, the set bits of the key.
    ++by_depth[count_bits(key)];
    const std::uint64_t after = key | segment_bit(entry.segment);
    // `rest &= rest - 1` clears the lowest set bit, so each safe reply is taken once, lowest
    // segment first.
    for (std::uint64_t rest = safe_strokes(after); rest != 0; rest &= rest - 1) {
      const std::uint64_t reply = after | segment_bit(lowest_bit(rest));
      const std::uint64_t reply_key = canonical_key(reply);
      // Shallower replies become entries of their own; replies at kBookDeepest become answers,
      // found under their canonical key and turned back into the reply's own turn, in the order of
      // the safe bits.
      if (count_bits(reply) < kBookDeepest) {
        stack.push_back(reply_key);
      } else {
        entry.answers.push_back(
            static_cast<std::uint8_t>(turn_back(stroke_of(reply_key), turns_to_key(reply, reply_key))));
      }
    }
    if (!entry.answers.empty()) by_depth[kBookDeepest] += entry.answers.size();
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace kanji::book_builder
