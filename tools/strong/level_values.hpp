// The values of the safe sets of one size, from those of the size above.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/strong/safe_set_index.hpp"

namespace kanji::strong {

// One bit a set, in index order: 1 when the player to move wins.
using ValueBits = std::vector<std::uint64_t>;

inline bool value_at(const ValueBits& bits, std::uint64_t index) {
  return (bits[static_cast<std::size_t>(index / 64)] >> (index % 64) & 1U) != 0;
}

inline std::size_t words_for(std::uint64_t sets) { return static_cast<std::size_t>((sets + 63) / 64); }

struct RangeFigures {
  std::uint64_t sets = 0;
  std::uint64_t wins = 0;
  std::uint64_t children = 0;  // children looked up before the first losing one
};

// Sets [begin, end) of `here`'s size: each is a win when one of its safe
// strokes leads to a set that `above_values` (the size one more, laid out by
// `above`) holds lost. Writes the bits from `out`, bit 0 for `begin`, which
// must be a multiple of 64; the words are cleared first.
RangeFigures solve_range(const SafeSetIndex& index, const SizeLayout& here, const SizeLayout& above,
                         const ValueBits& above_values, std::uint64_t begin, std::uint64_t end, std::uint64_t* out);

}  // namespace kanji::strong
