// The values of every position up to a few strokes, from a table of the lost safe sets of some sizes.
//
// Under perfect play only safe sets matter (solver.hpp): a safe set is lost
// for the player to move when none of its safe strokes leads to a lost set.
// The file holds, for each size it stores, the lost safe sets of that size
// that are the smallest of their four turns (canonical_key), each as the
// colex rank of its segments (the rank of the k-subset of the 40 segments,
// below 2^32 for the sizes stored); a set of such a size is lost exactly
// when its smallest turn's rank is listed. The size just below a stored one
// follows from it: lost when no safe stroke leads to a listed set.
//
// The file, all numbers little-endian:
//
//   | offset        | bytes  | what                                           |
//   |---------------|--------|------------------------------------------------|
//   | 0             | 8      | magic: "KDVALS" and two zero bytes             |
//   | 8             | 4      | format version, kKnownValuesVersion            |
//   | 12            | 4      | S, the number of sizes stored                  |
//   | 16            | 16 S   | one record a size, sizes ascending             |
//   | 16 + 16 S     | ...    | the sizes' coded lists, one after another      |
//   | end - 8       | 8      | FNV-1a (64 bits) of every byte before it       |
//
// A record: the size (1 byte), the Rice parameter r (1 byte), two zero
// bytes, the number of ranks listed (4), the bytes of its coded list (4),
// four zero bytes. A coded list is the gaps between successive ranks (the
// first rank's from -1), each gap g as g - 1 Rice-coded: (g - 1) >> r one
// bits and a zero bit, then the low r bits of g - 1, lowest first; bits are
// filled into bytes lowest first, the last byte's unused bits zero.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/segments.hpp"
#include "engine/solver.hpp"

namespace kanji {

inline constexpr std::uint32_t kKnownValuesVersion = 1;
inline constexpr std::size_t kKnownValuesHeaderBytes = 16;
inline constexpr std::size_t kKnownValuesRecordBytes = 16;
inline constexpr std::size_t kKnownValuesChecksumBytes = 8;
// The largest size whose colex ranks fit 32 bits: C(40, 11) < 2^32 < C(40, 12).
inline constexpr int kLargestListedSize = 11;
inline constexpr int kLargestRiceParameter = 31;

// kBinomials[n][k] = C(n, k) for n up to kSegmentCount, k up to kLargestListedSize + 1.
inline constexpr std::array<std::array<std::uint64_t, kLargestListedSize + 2>, kSegmentCount + 1> kBinomials = [] {
  std::array<std::array<std::uint64_t, kLargestListedSize + 2>, kSegmentCount + 1> table{};
  for (std::size_t n = 0; n <= kSegmentCount; ++n) {
    table[n][0] = 1;
    for (std::size_t k = 1; k <= kLargestListedSize + 1 && k <= n; ++k)
      table[n][k] = table[n - 1][k - 1] + table[n - 1][k];
  }
  return table;
}();
static_assert(kBinomials[40][11] < (std::uint64_t{1} << 32) && kBinomials[40][12] > (std::uint64_t{1} << 32));

// The colex rank of a set of at most kLargestListedSize segments: the sum
// over its segments c_1 < c_2 < ... of C(c_i, i).
constexpr std::uint32_t colex_rank(std::uint64_t set) {
  std::uint64_t rank = 0;
  std::size_t i = 1;
  for (std::uint64_t rest = set; rest != 0; rest &= rest - 1, ++i) {
    const std::uint64_t lowest = rest & (~rest + 1);
    std::size_t segment = 0;
    while ((lowest >> segment) != 1) ++segment;
    rank += kBinomials[segment][i];
  }
  return static_cast<std::uint32_t>(rank);
}

// The set of `size` segments with this colex rank (below C(40, size)).
constexpr std::uint64_t colex_unrank(std::uint32_t rank, int size) {
  std::uint64_t set = 0;
  std::uint64_t left = rank;
  int segment = kSegmentCount - 1;
  for (int i = size; i >= 1; --i) {
    const auto k = static_cast<std::size_t>(i);
    while (kBinomials[static_cast<std::size_t>(segment)][k] > left) --segment;
    left -= kBinomials[static_cast<std::size_t>(segment)][k];
    set |= segment_bit(segment);
    --segment;
  }
  return set;
}
static_assert(colex_rank(0) == 0 && colex_rank(0b111) == 0 && colex_rank(0b1011) == 1 && colex_rank(0b1101) == 2);
static_assert(colex_unrank(colex_rank(0x8000000321U), 5) == 0x8000000321U);

// The lost canonical sets of one size, as sorted colex ranks.
struct LostSets {
  int size = 0;
  std::vector<std::uint32_t> ranks;
};

// The file of these lists (sizes ascending, none twice, ranks ascending and
// below C(40, size), sizes at most kLargestListedSize), each coded with its
// best Rice parameter.
std::string write_known_values(const std::vector<LostSets>& lists);

// The values in `bytes`, which must outlive the object, decoded and checked
// at the first question that needs them (on any thread, once); a damaged
// file then gives no values and error() says what is wrong. A question
// about a set larger than the file's largest size needs no decoding.
class KnownValues {
 public:
  explicit KnownValues(std::string_view bytes);
  KnownValues(const KnownValues&) = delete;
  KnownValues& operator=(const KnownValues&) = delete;

  // The value for the player to move of `drawn`, a set without a completed
  // kanji of at most deepest() strokes: win when some stroke completes a
  // kanji, else (a safe set) from the list of its size, or from the sizes
  // above it; nothing for larger sets.
  std::optional<Value> value(std::uint64_t drawn) const;
  // A safe stroke of the safe set `drawn` after which the table holds the
  // opponent lost, the first in the order of order_strokes; nothing when
  // the table does not decide the strokes or none of them wins.
  std::optional<int> winning_stroke(std::uint64_t drawn) const;
  // Whether the safe set `drawn`, of a listed size, is listed lost.
  bool listed_lost(std::uint64_t drawn) const;

  // Empty when the file was read whole.
  const std::string& error() const;
  // The listed sizes and their lists (empty after an error).
  const std::vector<LostSets>& lists() const;
  // The largest number of strokes of a safe set that value() decides, or -1.
  int deepest() const;

 private:
  void decode() const;
  const LostSets* list_of(int size) const;

  std::string_view bytes_;
  int header_deepest_ = kLargestListedSize;  // the largest size the records name
  mutable std::once_flag decoded_;
  mutable std::vector<LostSets> lists_;
  mutable std::string error_;
};

// The file's checksum: FNV-1a, 64 bits (engine/file_bytes.hpp), as the
// opening book's.
std::uint64_t known_values_checksum(std::string_view bytes);

// The values compiled into the program (sizes 2, 4, 6 and 8: every position
// up to 8 strokes), decoded at their first question; none in a build that
// carries no file (the page's, whose worker fetches its own).
const KnownValues& builtin_known_values();
// The bytes of that file (none in such a build).
std::string_view builtin_known_values_bytes();

}  // namespace kanji
