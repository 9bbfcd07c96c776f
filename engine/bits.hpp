// Counting and finding the set bits of a segment set, in portable C++17.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace kanji {

// Number of set bits, by adding neighbouring bit fields in parallel.
constexpr int count_bits(std::uint64_t bits) {
  bits = bits - ((bits >> 1) & 0x5555555555555555U);
  bits = (bits & 0x3333333333333333U) + ((bits >> 2) & 0x3333333333333333U);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FU;
  return static_cast<int>((bits * 0x0101010101010101U) >> 56);
}

// A de Bruijn sequence: multiplying it by a single set bit puts a distinct
// six-bit pattern into the top bits for each of the 64 positions.
inline constexpr std::uint64_t kDeBruijn64 = 0x03F79D71B4CB0A89U;

inline constexpr std::array<std::int8_t, 64> kDeBruijnPosition = [] {
  std::array<std::int8_t, 64> positions{};
  for (int bit = 0; bit < 64; ++bit) {
    positions[static_cast<std::size_t>(((std::uint64_t{1} << bit) * kDeBruijn64) >> 58)] =
        static_cast<std::int8_t>(bit);
  }
  return positions;
}();

// Index of the lowest set bit; `bits` must not be zero.
constexpr int lowest_bit(std::uint64_t bits) {
  assert(bits != 0);
  const std::uint64_t lowest = bits & (~bits + 1);
  return kDeBruijnPosition[static_cast<std::size_t>((lowest * kDeBruijn64) >> 58)];
}

// The set bit of rank `rank` (0 for the lowest); `rank` must be below count_bits(bits).
constexpr int nth_bit(std::uint64_t bits, int rank) {
  assert(rank >= 0 && rank < count_bits(bits));
  for (int i = 0; i < rank; ++i) bits &= bits - 1;
  return lowest_bit(bits);
}

static_assert(count_bits(0) == 0 && count_bits(0xFF00000000000001U) == 9 && count_bits(~std::uint64_t{0}) == 64);
static_assert(lowest_bit(1) == 0 && lowest_bit(std::uint64_t{1} << 63) == 63 && lowest_bit(0x30) == 4);
static_assert(nth_bit(0x32, 0) == 1 && nth_bit(0x32, 2) == 5);

}  // namespace kanji
