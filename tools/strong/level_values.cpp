// One level of the pass: every set of a run of indices against its children's bits.
#include "tools/strong/level_values.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/bits.hpp"
#include "engine/safety.hpp"

namespace kanji::strong {

namespace {

// Where the children of one low part's sets are in the size above: a stroke
// in the high segments keeps the low part (its run there, the same class);
// a stroke in the low segments makes another low part, whose run and class
// serve every set of the run.
struct ChildRuns {
  std::uint64_t high_start;
  const std::uint16_t* high_place;
  std::array<std::uint64_t, kLowSegments> low_start;
  std::array<const std::uint16_t*, kLowSegments> low_place;
};

ChildRuns child_runs(const SafeSetIndex& index, const SizeLayout& above, std::uint32_t id) {
  ChildRuns runs{above.start(id), index.class_of(id).place.data(), {}, {}};
  const std::uint32_t low = index.low_value(id);
  for (int segment = 0; segment < kLowSegments; ++segment) {
    const auto at = static_cast<std::size_t>(segment);
    runs.low_place[at] = nullptr;
    if ((low >> segment & 1U) != 0) continue;
    const std::uint32_t child = index.low_id(low | std::uint32_t{1} << segment);
    if (child == kNoLowPart) continue;
    runs.low_start[at] = above.start(child);
    runs.low_place[at] = index.class_of(child).place.data();
  }
  return runs;
}

}  // namespace

RangeFigures solve_range(const SafeSetIndex& index, const SizeLayout& here, const SizeLayout& above,
                         const ValueBits& above_values, std::uint64_t begin, std::uint64_t end, std::uint64_t* out) {
  RangeFigures figures;
  if (begin >= end) return figures;
  std::memset(out, 0, words_for(end - begin) * sizeof(std::uint64_t));
  const std::uint64_t* values = above_values.data();
  std::uint32_t id = here.id_at(begin);
  std::uint64_t at = begin;
  while (at < end) {
    const std::uint64_t run_end = std::min(end, here.start(id + 1));
    if (at < run_end) {
      const std::uint32_t low = index.low_value(id);
      const HighClass& high = index.class_of(id);
      const auto high_size = static_cast<std::size_t>(here.size() - index.low_size(id));
      const std::uint16_t* parts = high.parts.data() + high.starts[high_size] + (at - here.start(id));
      const ChildRuns runs = child_runs(index, above, id);
      for (; at < run_end; ++at, ++parts) {
        const std::uint16_t part = *parts;
        const std::uint64_t set = join_parts(low, part);
        bool win = false;
        // High strokes first: their children lie in one run, close together.
        const std::uint64_t safe = safe_strokes(set);
        for (std::uint64_t rest = safe >> kLowSegments; rest != 0 && !win; rest &= rest - 1) {
          const std::uint64_t child = runs.high_start + runs.high_place[part | (rest & (~rest + 1))];
          ++figures.children;
          win = (values[child / 64] >> (child % 64) & 1U) == 0;
        }
        for (std::uint64_t rest = safe & kLowMask; rest != 0 && !win; rest &= rest - 1) {
          const auto segment = static_cast<std::size_t>(lowest_bit(rest));
          const std::uint64_t child = runs.low_start[segment] + runs.low_place[segment][part];
          ++figures.children;
          win = (values[child / 64] >> (child % 64) & 1U) == 0;
        }
        if (win) {
          const std::uint64_t bit = at - begin;
          out[bit / 64] |= std::uint64_t{1} << (bit % 64);
          ++figures.wins;
        }
      }
    }
    ++id;
  }
  figures.sets = end - begin;
  return figures;
}

}  // namespace kanji::strong
