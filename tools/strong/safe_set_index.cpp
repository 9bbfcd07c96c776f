// Builds the classes of low parts and the runs of each size; ranks and unranks sets.
#include "tools/strong/safe_set_index.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/bits.hpp"
#include "engine/placed_patterns.hpp"

namespace kanji::strong {

namespace {

bool misses_two(std::uint64_t pattern, std::uint64_t set) {
  const std::uint64_t missing = pattern & ~set;
  return (missing & (missing - 1)) != 0;
}

struct PatternsByPart {
  std::vector<std::uint64_t> low;
  std::vector<std::uint64_t> high;
  std::vector<std::uint64_t> crossing;
};

PatternsByPart split_patterns() {
  PatternsByPart parts;
  for (const std::uint64_t pattern : kPlacedPatterns) {
    if ((pattern & ~kLowMask) == 0) {
      parts.low.push_back(pattern);
    } else if ((pattern & kLowMask) == 0) {
      parts.high.push_back(pattern);
    } else {
      parts.crossing.push_back(pattern);
    }
  }
  if (parts.crossing.size() > 64) throw std::logic_error("more crossing patterns than bits in a word");
  return parts;
}

// What a low part leaves to the high part, pattern by pattern across the
// cut: `none` has the patterns whose low segments are all drawn (the high
// part must miss two of the rest), `one` those that miss exactly one low
// segment (the high part must miss one).
struct CutDemand {
  std::uint64_t none;
  std::uint64_t one;
  bool operator<(const CutDemand& other) const { return none != other.none ? none < other.none : one < other.one; }
};

}  // namespace

SafeSetIndex::SafeSetIndex() : low_ids_(std::size_t{1} << kLowSegments, kNoLowPart) {
  const PatternsByPart patterns = split_patterns();

  std::map<CutDemand, std::uint32_t> demand_ids;
  std::vector<std::uint32_t> low_demands;
  for (std::uint32_t low = 0; low <= kLowMask; ++low) {
    bool safe = true;
    for (const std::uint64_t pattern : patterns.low) safe = safe && misses_two(pattern, low);
    if (!safe) continue;
    CutDemand demand{0, 0};
    for (std::size_t p = 0; p < patterns.crossing.size(); ++p) {
      const std::uint64_t missing = patterns.crossing[p] & kLowMask & ~std::uint64_t{low};
      if (missing == 0) {
        demand.none |= std::uint64_t{1} << p;
      } else if ((missing & (missing - 1)) == 0) {
        demand.one |= std::uint64_t{1} << p;
      }
    }
    const auto found = demand_ids.emplace(demand, static_cast<std::uint32_t>(demand_ids.size())).first;
    low_ids_[low] = static_cast<std::uint32_t>(lows_.size());
    lows_.push_back(low);
    low_sizes_.push_back(static_cast<std::uint8_t>(count_bits(low)));
    low_demands.push_back(found->second);
  }

  // For each high part: the crossing patterns whose high segments it leaves
  // fewer than two of undrawn (it fails a `none` demand there), and those it
  // leaves none of (it fails a `one` demand).
  std::vector<std::uint64_t> fails_none(kHighParts);
  std::vector<std::uint64_t> fails_one(kHighParts);
  std::vector<bool> high_safe(kHighParts);
  for (std::uint32_t high = 0; high < kHighParts; ++high) {
    const std::uint64_t set = join_parts(0, high);
    bool safe = true;
    for (const std::uint64_t pattern : patterns.high) safe = safe && misses_two(pattern, set);
    high_safe[high] = safe;
    for (std::size_t p = 0; p < patterns.crossing.size(); ++p) {
      const std::uint64_t missing = patterns.crossing[p] & ~kLowMask & ~set;
      if ((missing & (missing - 1)) == 0) fails_none[high] |= std::uint64_t{1} << p;
      if (missing == 0) fails_one[high] |= std::uint64_t{1} << p;
    }
  }

  // Demands that admit the same high parts share a class.
  constexpr std::size_t kWords = kHighParts / 64;
  std::map<std::vector<std::uint64_t>, std::uint16_t> class_ids;
  std::vector<std::uint16_t> class_of_demand(demand_ids.size());
  for (const auto& [demand, demand_id] : demand_ids) {
    std::vector<std::uint64_t> admitted(kWords);
    for (std::uint32_t high = 0; high < kHighParts; ++high) {
      if (high_safe[high] && (demand.none & fails_none[high]) == 0 && (demand.one & fails_one[high]) == 0)
        admitted[high / 64] |= std::uint64_t{1} << (high % 64);
    }
    const auto found = class_ids.find(admitted);
    if (found != class_ids.end()) {
      class_of_demand[demand_id] = found->second;
      continue;
    }
    if (classes_.size() >= kNotInClass) throw std::logic_error("too many classes of low parts");
    const auto id = static_cast<std::uint16_t>(classes_.size());
    class_ids.emplace(admitted, id);
    class_of_demand[demand_id] = id;

    HighClass high_class{{}, {}, std::vector<std::uint16_t>(kHighParts, kNotInClass)};
    std::array<std::vector<std::uint16_t>, kHighSegments + 1> by_size;
    for (std::uint32_t high = 0; high < kHighParts; ++high) {
      if ((admitted[high / 64] >> (high % 64) & 1U) == 0) continue;
      std::vector<std::uint16_t>& run = by_size[static_cast<std::size_t>(count_bits(high))];
      high_class.place[high] = static_cast<std::uint16_t>(run.size());
      run.push_back(static_cast<std::uint16_t>(high));
    }
    high_class.starts[0] = 0;
    for (std::size_t size = 0; size <= kHighSegments; ++size) {
      high_class.parts.insert(high_class.parts.end(), by_size[size].begin(), by_size[size].end());
      high_class.starts[size + 1] = static_cast<std::uint32_t>(high_class.parts.size());
    }
    classes_.push_back(std::move(high_class));
  }
  low_classes_.reserve(lows_.size());
  for (const std::uint32_t demand : low_demands) low_classes_.push_back(class_of_demand[demand]);
}

SizeLayout::SizeLayout(const SafeSetIndex& index, int size) : index_(&index), size_(size) {
  const std::uint32_t lows = index.low_part_count();
  starts_.resize(std::size_t{lows} + 1);
  std::uint64_t total = 0;
  for (std::uint32_t id = 0; id < lows; ++id) {
    starts_[id] = total;
    total += index.high_count(id, size - index.low_size(id));
  }
  starts_[lows] = total;
}

std::uint64_t SizeLayout::rank(std::uint64_t set, bool& safe) const {
  safe = false;
  if (count_bits(set) != size_ || (set & ~kAllSegments) != 0) return 0;
  const std::uint32_t id = index_->low_id(low_part(set));
  if (id == kNoLowPart) return 0;
  const std::uint16_t place = index_->class_of(id).place[high_part(set)];
  if (place == kNotInClass) return 0;
  safe = true;
  return starts_[id] + place;
}

std::uint32_t SizeLayout::id_at(std::uint64_t index) const {
  // The last run that starts at or before `index`; empty runs share their
  // start with the next, so upper_bound skips them.
  const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, index);
  return static_cast<std::uint32_t>(after - starts_.begin() - 1);
}

std::uint64_t SizeLayout::unrank(std::uint64_t index) const {
  const std::uint32_t id = id_at(index);
  const HighClass& high = index_->class_of(id);
  const auto high_size = static_cast<std::size_t>(size_ - index_->low_size(id));
  const std::uint16_t part = high.parts[high.starts[high_size] + (index - starts_[id])];
  return join_parts(index_->low_value(id), part);
}

}  // namespace kanji::strong
