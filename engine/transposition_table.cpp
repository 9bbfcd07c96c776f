// The transposition table's slots: key, value and the proof's size packed in two words.
#include "engine/transposition_table.hpp"

#include <cstring>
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
//   | high | 30-63 | zero                                                  |
constexpr int kSafeBits = 40;
constexpr int kDrawnLowBits = 64 - kSafeBits;
constexpr std::uint64_t kDrawnHighMask = (std::uint64_t{1} << (40 - kDrawnLowBits)) - 1;
constexpr int kWinShift = 16;
constexpr int kWorkShift = 17;
constexpr std::uint64_t kWorkMask = 63;
constexpr std::uint64_t kUsed = std::uint64_t{1} << 23;
constexpr int kBestShift = 24;
constexpr std::uint64_t kBestMask = 63;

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
  buckets_ = static_cast<Bucket*>(first);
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
    if (slot.low == low && (slot.high & (kDrawnHighMask | kUsed)) == high) {
      win = (slot.high >> kWinShift & 1) != 0;
      if (best != nullptr) *best = static_cast<int>(slot.high >> kBestShift & kBestMask) - 1;
      return true;
    }
  }
  return false;
}

void TranspositionTable::store(const TableKey& key, bool win, std::uint64_t nodes, int best) {
  Bucket& bucket = buckets_[index_of(key)];
  const std::uint64_t low = low_word(key);
  const std::uint64_t high = high_key(key) | kUsed;
  Slot* target = &bucket.slots[0];
  for (Slot& slot : bucket.slots) {
    if (slot.low == low && (slot.high & (kDrawnHighMask | kUsed)) == high) {
      target = &slot;
      break;
    }
    if (slot_work(slot.high) < slot_work(target->high)) target = &slot;
  }
  target->low = low;
  const std::uint64_t best_field = win && best >= 0 ? static_cast<std::uint64_t>(best + 1) << kBestShift : 0;
  target->high = high | (win ? std::uint64_t{1} << kWinShift : 0) | work_of_nodes(nodes) << kWorkShift | best_field;
}

std::vector<TranspositionTable::Entry> TranspositionTable::entries() const {
  std::vector<Entry> stored;
  for (std::size_t i = 0; i < bucket_count_; ++i) {
    for (const Slot& slot : buckets_[i].slots) {
      if ((slot.high & kUsed) == 0) continue;
      const TableKey key{slot.low & ((std::uint64_t{1} << kSafeBits) - 1),
                         slot.low >> kSafeBits | (slot.high & kDrawnHighMask) << kDrawnLowBits};
      stored.push_back(Entry{key, (slot.high >> kWinShift & 1) != 0});
    }
  }
  return stored;
}

void TranspositionTable::clear() { std::memset(buckets_, 0, bucket_count_ * sizeof(Bucket)); }

}  // namespace kanji
