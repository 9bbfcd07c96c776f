// Proved values of searched positions, in a table whose size is fixed at construction.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kanji {

// The table's default size. Its pages are taken from the system only as the
// search first writes them.
inline constexpr std::size_t kDefaultTableBytes = std::size_t{16} << 20;
static_assert(kDefaultTableBytes <= std::size_t{256} << 20, "the default table must stay within 256 MiB");

// A position as the solver's table knows it: its safe strokes and the drawn
// strokes that can still change which of them stay safe (see
// solver.cpp). Both are sets of the 40 segments, and disjoint.
struct TableKey {
  std::uint64_t safe;
  std::uint64_t drawn;
};

// Holds only proved values: whether the player to move in a safe position
// wins. Positions with the same key are the same game from there on, so
// they share one entry; the player to move needs no place in it, because
// the value is the mover's.
//
// Entries sit in buckets of kBucketSlots. A new entry replaces the one in its bucket
// whose proof searched the fewest nodes (an empty slot counts as none), so the
// costliest proofs stay longest.
//
// Searches on several threads may share one table: a slot is read whole or
// not at all (a slot being written reads as absent), so no search ever
// takes half of one entry for another. A store that meets another thread's
// store in the same slot is dropped, as if replaced at once.
class TranspositionTable {
 public:
  // The largest power of two of buckets that fits in `bytes`; at least one.
  explicit TranspositionTable(std::size_t bytes);

  // Gives true and sets `win` when the key is in the table; with `best`,
  // sets it too: the winning stroke stored with a win (a segment in the
  // key's turn), or -1.
  bool probe(const TableKey& key, bool& win, int* best = nullptr) const;
  // Asks the processor to start loading the key's bucket (where the
  // compiler offers a way to); a later probe or store of it waits less.
  void prefetch(const TableKey& key) const {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(&buckets_[index_of(key)]);
#else
    static_cast<void>(key);
#endif
  }
  // `nodes`: how many nodes the proof searched, the measure of its worth;
  // `best`: with a win, the stroke that wins (a segment in the key's turn),
  // or -1.
  void store(const TableKey& key, bool win, std::uint64_t nodes, int best = -1);
  // This and the rest below only while no search uses the table.
  void clear();

  struct Entry {
    TableKey key;
    bool win;
  };
  // Every stored entry, for checks and statistics.
  std::vector<Entry> entries() const;

  std::size_t bytes() const { return bucket_count_ * sizeof(Bucket); }

  // The table's memory as it stands, bytes() of it, for a tool that keeps
  // a table from one run to the next: read back into a table of the same
  // size and kLayout, it holds the same entries.
  // Tables of kLayout 1 before the slots counted their writes read the same.
  static constexpr int kLayout = 1;
  const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(buckets_); }
  unsigned char* data() { return reinterpret_cast<unsigned char*>(buckets_); }

 private:
  // A slot is two words: the safe set and the low 24 bits of the drawn set,
  // then the drawn set's high 16 bits, the value, the proof's size and the
  // slot's count of writes, which makes every write's high word new. A
  // bucket fills one 64-byte cache line, so that a lookup loads one line.
  struct Slot {
    std::atomic<std::uint64_t> low;
    std::atomic<std::uint64_t> high;
  };
  static_assert(std::atomic<std::uint64_t>::is_always_lock_free && sizeof(std::atomic<std::uint64_t>) == 8,
                "a slot must be two plain words that no lock guards");
  static constexpr int kBucketSlots = 4;
  static constexpr std::size_t kLineBytes = 64;
  struct Bucket {
    Slot slots[kBucketSlots];
  };
  static_assert(sizeof(Bucket) == kLineBytes);
  struct Free {
    void operator()(void* memory) const { std::free(memory); }
  };

  std::size_t index_of(const TableKey& key) const;

  std::size_t bucket_count_;
  int index_shift_;
  // calloc: the system hands out zero pages as they are first touched, so a
  // large table costs memory only as it fills; those zeros are the slots'
  // first values. The buckets start at the first line boundary in it.
  std::unique_ptr<void, Free> memory_;
  Bucket* buckets_ = nullptr;
};

}  // namespace kanji
