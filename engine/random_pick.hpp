// Unbiased choices from a random generator, the same on every platform.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/bits.hpp"

namespace kanji {

// A number from 0 to count - 1, each equally likely; count must not be zero.
// Draws that fall in the last, incomplete run of `count` values below 2^64
// are drawn again. std::uniform_int_distribution is not used because its
// algorithm differs between standard libraries, and games with a fixed seed
// must play the same everywhere.
template <typename Generator>
std::uint64_t pick_below(Generator& random, std::uint64_t count) {
  static_assert(Generator::min() == 0 && Generator::max() == std::numeric_limits<std::uint64_t>::max(),
                "the generator must give every 64-bit value");
  // 2^64 mod count: the number of values left over at the bottom.
  const std::uint64_t left_over = (0 - count) % count;
  for (;;) {
    const std::uint64_t value = random();
    if (value >= left_over) return value % count;
  }
}

// One of the set bits of `bits`, each equally likely; `bits` must not be zero.
template <typename Generator>
int pick_bit(Generator& random, std::uint64_t bits) {
  return nth_bit(bits, static_cast<int>(pick_below(random, static_cast<std::uint64_t>(count_bits(bits)))));
}

}  // namespace kanji
