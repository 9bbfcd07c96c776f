// Proved values of searched positions, in a table whose size is fixed at construction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kanji {

// Holds only proved values: whether the player to move in a safe position
// wins. The key is canonical_key of the drawn set, so a position and its
// three rotations share one entry (the rules know no other symmetry); the
// player to move needs no place in it, because the value is the mover's.
//
// Entries sit in buckets of four. A new entry replaces the one in its bucket
// whose proof searched the fewest nodes (an empty slot counts as none), so the
// costliest proofs stay longest.
class TranspositionTable {
 public:
  // The largest power of two of buckets that fits in `bytes`; at least one.
  explicit TranspositionTable(std::size_t bytes);

  // Gives true and sets `win` when the key is in the table.
  bool probe(std::uint64_t key, bool& win) const;
  // `nodes`: how many nodes the proof searched, the measure of its worth.
  void store(std::uint64_t key, bool win, std::uint64_t nodes);
  void clear();

  struct Entry {
    std::uint64_t key;
    bool win;
  };
  // Every stored entry, for checks and statistics.
  std::vector<Entry> entries() const;

  std::size_t bytes() const { return bucket_count_ * sizeof(Bucket); }

 private:
  static constexpr int kBucketSlots = 4;
  struct Bucket {
    std::uint64_t slots[kBucketSlots];
  };
  struct Free {
    void operator()(Bucket* buckets) const { std::free(buckets); }
  };

  std::size_t index_of(std::uint64_t key) const;

  std::size_t bucket_count_;
  int index_shift_;
  // calloc: the system hands out zero pages as they are first touched, so a
  // large table costs memory only as it fills.
  std::unique_ptr<Bucket[], Free> buckets_;
};

}  // namespace kanji
