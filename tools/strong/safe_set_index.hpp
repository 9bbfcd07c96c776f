// A dense numbering of the safe sets of each size: set -> index 0..N_k-1 and back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/segments.hpp"

namespace kanji::strong {

// A set splits into its low part a (segments 0 to kLowSegments - 1, the top
// two rows of windows and the start of the third) and its high part b (the
// other kHighSegments, shifted down). The patterns inside the low segments
// depend on a alone, those inside the high ones on b alone; the patterns
// that cross the cut depend on a only through how many of their low
// segments a leaves undrawn (none, one, or two and more). So the high parts
// that complete a safe low part to a safe set are one of a few thousand
// lists, the part's class, and a set's index in its size is
//
//   (safe sets of that size whose low part comes before a) + (b's place
//   among the high parts of its size in a's class).
//
// Low parts are ordered by value, and high parts of a class by value too,
// so the index orders the sets of a size by (a, b).
inline constexpr int kLowSegments = 24;
inline constexpr int kHighSegments = kSegmentCount - kLowSegments;
inline constexpr std::uint64_t kLowMask = (std::uint64_t{1} << kLowSegments) - 1;
inline constexpr std::uint32_t kHighParts = std::uint32_t{1} << kHighSegments;
inline constexpr int kMaxSafeSize = 24;
inline constexpr std::uint32_t kNoLowPart = 0xFFFFFFFFU;
inline constexpr std::uint16_t kNotInClass = 0xFFFFU;
static_assert(kHighSegments == 16, "a high part is held in 16 bits");

constexpr std::uint32_t low_part(std::uint64_t set) { return static_cast<std::uint32_t>(set & kLowMask); }
constexpr std::uint32_t high_part(std::uint64_t set) { return static_cast<std::uint32_t>(set >> kLowSegments); }
constexpr std::uint64_t join_parts(std::uint32_t low, std::uint32_t high) {
  return std::uint64_t{low} | std::uint64_t{high} << kLowSegments;
}

// One class of low parts: the high parts that complete each of them to a
// safe set, by size, in rising order, and each high part's place among
// those of its size.
struct HighClass {
  std::array<std::uint32_t, kHighSegments + 2> starts;  // into `parts`, by size
  std::vector<std::uint16_t> parts;
  std::vector<std::uint16_t> place;  // by high part; kNotInClass if it is none of them
};

class SafeSetIndex {
 public:
  // Builds the tables from the placed patterns: a few seconds, about 300 MB.
  SafeSetIndex();

  std::uint32_t low_part_count() const { return static_cast<std::uint32_t>(lows_.size()); }
  std::uint32_t low_value(std::uint32_t id) const { return lows_[id]; }
  int low_size(std::uint32_t id) const { return low_sizes_[id]; }
  // The id of a low part, or kNoLowPart when some pattern inside the low
  // segments misses fewer than two of its strokes.
  std::uint32_t low_id(std::uint32_t low) const { return low_ids_[low]; }
  const HighClass& class_of(std::uint32_t id) const { return classes_[low_classes_[id]]; }
  std::size_t class_count() const { return classes_.size(); }

  // How many high parts of `size` complete low part `id`.
  std::uint32_t high_count(std::uint32_t id, int size) const {
    if (size < 0 || size > kHighSegments) return 0;
    const HighClass& high = class_of(id);
    return high.starts[static_cast<std::size_t>(size) + 1] - high.starts[static_cast<std::size_t>(size)];
  }

 private:
  std::vector<std::uint32_t> lows_;
  std::vector<std::uint8_t> low_sizes_;
  std::vector<std::uint16_t> low_classes_;
  std::vector<std::uint32_t> low_ids_;
  std::vector<HighClass> classes_;
};

// The safe sets of one size: where each low part's run of sets starts.
class SizeLayout {
 public:
  SizeLayout(const SafeSetIndex& index, int size);

  int size() const { return size_; }
  std::uint64_t count() const { return starts_.back(); }
  std::uint64_t start(std::uint32_t id) const { return starts_[id]; }

  // The index of a safe set of this size; `safe` false (and 0) for a set
  // that is not safe or not of this size.
  std::uint64_t rank(std::uint64_t set, bool& safe) const;
  // The set of an index below count().
  std::uint64_t unrank(std::uint64_t index) const;
  // The low part id whose run holds `index` (below count()).
  std::uint32_t id_at(std::uint64_t index) const;

 private:
  const SafeSetIndex* index_;
  int size_;
  std::vector<std::uint64_t> starts_;  // by low part id, and the total last
};

}  // namespace kanji::strong
