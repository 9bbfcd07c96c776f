// The numbers of the engine's data files (the opening book, the known
// values): little-endian fields, and the FNV-1a checksum that ends each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kanji {

// The little-endian number of `count` bytes at `bytes`.
inline std::uint64_t load_little_endian(const unsigned char* bytes, std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = count; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

// Appends `value` as `count` little-endian bytes.
inline void store_little_endian(std::string& out, std::uint64_t value, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFFU));
}

// FNV-1a, 64 bits.
inline std::uint64_t fnv1a_64(std::string_view bytes) {
  constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325U;
  constexpr std::uint64_t kFnvPrime = 0x100000001B3U;
  std::uint64_t hash = kFnvOffset;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
  return hash;
}

}  // namespace kanji
