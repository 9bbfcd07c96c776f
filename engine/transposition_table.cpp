// The transposition table's slots: key, value and the proof's size packed in two words.
#include "engine/transposition_table.hpp"

#include <memory>
#include <new>

namespace kanji {

namespace {

// A slot's two words:
//
//   | word | bits  | what                                                  |
//   |------|-------|-------------------------------------------------------|
//   | low  | 0-39  | the key's safe set                                    |
//   | low  | 40-63 | the key's drawn set, its bits 0-23                    |
//   | high | 0-15  | the key's drawn set, its bits 24-39                   |
//   | high | 16    | the value: 1 when the player to move wins             |
//   | high | 17-22 | the proof's size: the bit length of its node count    |
//   | high | 23    | set in every used slot                                |
//   | high | 24-29 | the winning stroke with a win: its segment + 1, or 0  |
//   | high | 30-62 | the slot's writes so far, modulo 2^33                 |
//   | high | 63    | set while a store writes the slot                     |
//
// A store claims the slot by setting bit 63 (and gives up when another
// store holds it), writes the low word, then the new high word with the
// count one up. A probe reads the high word, the low word and the high word
// again, and takes the slot only when both high reads are alike and show no
// store at work: then no store began in between, since every store leaves
// a high word that the slot has not held in its last 2^33 writes.
constexpr int kSafeBits = 40;
constexpr int kDrawnLowBits = 64 - kSafeBits;
constexpr std::uint64_t kDrawnHighMask = (std::uint64_t{1} << (40 - kDrawnLowBits)) - 1;
constexpr int kWinShift = 16;
constexpr int kWorkShift = 17;
constexpr std::uint64_t kWorkMask = 63;
constexpr std::uint64_t kUsed = std::uint64_t{1} << 23;
constexpr int kBestShift = 24;
constexpr std::uint64_t kBestMask = 63;
constexpr int kWritesShift = 30;
constexpr std::uint64_t kWritesMask = (std::uint64_t{1} << 33) - 1;
constexpr std::uint64_t kWriting = std::uint64_t{1} << 63;

constexpr std::uint64_t work_of_nodes(std::uint64_t nodes) {
  std::uint64_t length = 0;
  while (nodes != 0 && length < kWorkMask) {
    nodes >>= 1;
    ++length;
  }
  return length;
}

constexpr std::uint64_t slot_work(std::uint64_t high) {
  return (high & kUsed) == 0 ? 0 : (high >> kWorkShift & kWorkMask) + 1;
}

constexpr std::uint64_t low_word(const TableKey& key) { return key.safe | key.drawn << kSafeBits; }
constexpr std::uint64_t high_key(const TableKey& key) { return key.drawn >> kDrawnLowBits; }

}  // namespace

TranspositionTable::TranspositionTable(std::size_t bytes) : bucket_count_(1), index_shift_(64) {
  while (bucket_count_ <= bytes / (2 * sizeof(Bucket))) {
    bucket_count_ *= 2;
    --index_shift_;
  }
  std::size_t space = (bucket_count_ + 1) * sizeof(Bucket);
  memory_.reset(std::calloc(space, 1));
  void* first = memory_.get();
  if (first == nullptr || std::align(kLineBytes, bucket_count_ * sizeof(Bucket), first, space) == nullptr) {
    throw std::bad_alloc();
  }
  // The slots' words live in the zeroed memory; default construction
  // writes nothing, so the pages stay untouched.
  buckets_ = new (first) Bucket[bucket_count_];
}

std::size_t TranspositionTable::index_of(const TableKey& key) const {
  // Fibonacci hashing: the top bits of the product mix every key bit.
  const std::uint64_t mixed = (key.safe ^ key.drawn * 0xC2B2AE3D27D4EB4FU) * 0x9E3779B97F4A7C15U;
  return index_shift_ >= 64 ? 0 : static_cast<std::size_t>(mixed >> index_shift_);
}

bool TranspositionTable::probe(const TableKey& key, bool& win, int* best) const {
  const Bucket& bucket = buckets_[index_of(key)];
  const std::uint64_t low = low_word(key);
  const std::uint64_t high = high_key(key) | kUsed;
  for (const Slot& slot : bucket.slots) {
    const std::uint64_t first = slot.high.load(std::memory_order_acquire);
    if ((first & (kDrawnHighMask | kUsed | kWriting)) != high) continue;
    const std::uint64_t slot_low = slot.low.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (slot_low != low || slot.high.load(std::memory_order_relaxed) != first) continue;
    win = (first >> kWinShift & 1) != 0;
    if (best != nullptr) *best = static_cast<int>(first >> kBestShift & kBestMask) - 1;
    return true;
  }
  return false;
}

void TranspositionTable::store(const TableKey& key, bool win, std::uint64_t nodes, int best) {
  Bucket& bucket = buckets_[index_of(key)];
  const std::uint64_t low = low_word(key);
  const std::uint64_t high = high_key(key) | kUsed;
  // The slot to replace is chosen from plain reads; a slot changed
  // meanwhile only makes the choice a worse one.
  Slot* target = &bucket.slots[0];
  std::uint64_t target_high = target->high.load(std::memory_order_relaxed);
  for (Slot& slot : bucket.slots) {
    const std::uint64_t slot_high = slot.high.load(std::memory_order_relaxed);
    if (slot.low.load(std::memory_order_relaxed) == low && (slot_high & (kDrawnHighMask | kUsed)) == high) {
      target = &slot;
      target_high = slot_high;
      break;
    }
    if (slot_work(slot_high) < slot_work(target_high)) {
      target = &slot;
      target_high = slot_high;
    }
  }
  if ((target_high & kWriting) != 0 ||
      !target->high.compare_exchange_strong(target_high, target_high | kWriting, std::memory_order_relaxed)) {
    return;
  }
  std::atomic_thread_fence(std::memory_order_release);
  target->low.store(low, std::memory_order_relaxed);
  const std::uint64_t writes = ((target_high >> kWritesShift) + 1) & kWritesMask;
  const std::uint64_t best_field = win && best >= 0 ? static_cast<std::uint64_t>(best + 1) << kBestShift : 0;
  target->high.store(high | (win ? std::uint64_t{1} << kWinShift : 0) | work_of_nodes(nodes) << kWorkShift |
                         best_field | writes << kWritesShift,
                     std::memory_order_release);
}

std::vector<TranspositionTable::Entry> TranspositionTable::entries() const {
  std::vector<Entry> stored;
  for (std::size_t i = 0; i < bucket_count_; ++i) {
    for (const Slot& slot : buckets_[i].slots) {
      const std::uint64_t high = slot.high.load(std::memory_order_acquire);
      const std::uint64_t low = slot.low.load(std::memory_order_relaxed);
      if ((high & kUsed) == 0) continue;
      const TableKey key{low & ((std::uint64_t{1} << kSafeBits) - 1), low >> kSafeBits | (high & kDrawnHighMask)
                                                                                             << kDrawnLowBits};
      stored.push_back(Entry{key, (high >> kWinShift & 1) != 0});
    }
  }
  return stored;
}

void TranspositionTable::clear() {
  for (std::size_t i = 0; i < bucket_count_; ++i) {
    for (Slot& slot : buckets_[i].slots) {
      slot.low.store(0, std::memory_order_relaxed);
      slot.high.store(0, std::memory_order_relaxed);
    }
  }
}

}  // namespace kanji
