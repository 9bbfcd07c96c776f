// Whole levels of the table read back, and their lost canonical sets.
#include "tools/strong/table_levels.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/rotations.hpp"
#include "tools/strong/level_files.hpp"

namespace kanji::strong {

// Zeroed words are sized to hold every set of the level, one value each, and the chunks counted by
// rounding up: a count of two and a half chunks' worth gives three, the last one short.
bool read_level(const std::string& dir, const SizeLayout& layout, ValueBits& values, std::string& error) {
  values.assign(words_for(layout.count()), 0);
  const std::uint64_t chunks = (layout.count() + kChunkSets - 1) / kChunkSets;
  for (std::uint64_t chunk = 0; chunk < chunks; ++chunk) {
    const std::uint64_t begin = chunk * kChunkSets;
    // The chunk's end is clamped to the level's count, so only the last chunk can be shorter than
    // kChunkSets.
    ChunkHeader header{kChunkMagic,
                       static_cast<std::uint64_t>(layout.size()),
                       chunk,
                       begin,
                       std::min(layout.count(), begin + kChunkSets),
                       0,
                       0,
                       0,
                       0};
    // The chunk's values are read into the words from begin / 64 on.
    if (!read_chunk(dir, header, values.data() + begin / 64, error)) {
      // A read that fails without a message of its own is reported as the chunk's file missing.
      if (error.empty()) error = chunk_path(dir, layout.size(), chunk) + " is missing";
      return false;
    }
  }
  return true;
}

LostSets lost_canonical_sets(const SafeSetIndex& index, const SizeLayout& layout, const ValueBits& values) {
  LostSets lost;
  lost.size = layout.size();
  // A size's sets lie run after run, one run a low part, its high parts in order.
  for (std::uint32_t id = 0; id < index.low_part_count(); ++id) {
    // The high parts must supply the members the low part lacks; a size outside 0 to kHighSegments
    // has no run here.
    const int high_size = layout.size() - index.low_size(id);
    if (high_size < 0 || high_size > kHighSegments) continue;
    const HighClass& high = index.class_of(id);
    const std::uint32_t first = high.starts[static_cast<std::size_t>(high_size)];
    const std::uint32_t last = high.starts[static_cast<std::size_t>(high_size) + 1];
    for (std::uint32_t i = first; i < last; ++i) {
      // A set is found at its run's start plus its place in the run; a true value (the mover wins)
      // is not lost.
      if (value_at(values, layout.start(id) + (i - first))) continue;
      const std::uint64_t set = join_parts(index.low_value(id), high.parts[i]);
      // Only a set equal to its own canonical key is kept, by colex rank.
      if (canonical_key(set) == set) lost.ranks.push_back(colex_rank(set));
    }
  }
  // The runs follow low parts, not ranks, so the ranks are sorted here.
  std::sort(lost.ranks.begin(), lost.ranks.end());
  return lost;
}

bool table_value(const SizeLayout& layout, const ValueBits& values, std::uint64_t set) {
  bool safe = false;
  // rank reports through `safe` whether the set belongs to the layout at all.
  const std::uint64_t at = layout.rank(set, safe);
  if (!safe) throw std::logic_error("table_value of a set that is not safe or not of the level's size");
  return value_at(values, at);
}

}  // namespace kanji::strong
