// The transposition table's slots: key, value and the proof's size packed in one word.
#include "engine/transposition_table.hpp"

#include <cstring>
#include <memory>
#include <new>

namespace kanji {

namespace {

// Slot layout: bits 0-39 the key, bit 40 the value (1: the mover wins),
// bits 41-46 the proof's size as the bit length of its node count, bit 47
// set in every used slot.
constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << 40) - 1;
constexpr int kWinShift = 40;
constexpr int kWorkShift = 41;
constexpr std::uint64_t kWorkMask = 63;
constexpr std::uint64_t kUsed = std::uint64_t{1} << 47;

constexpr std::uint64_t work_of_nodes(std::uint64_t nodes) {
  std::uint64_t length = 0;
  while (nodes != 0 && length < kWorkMask) {
    nodes >>= 1;
    ++length;
  }
  return length;
}

constexpr std::uint64_t slot_work(std::uint64_t slot) {
  return (slot & kUsed) == 0 ? 0 : (slot >> kWorkShift & kWorkMask) + 1;
}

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

std::size_t TranspositionTable::index_of(std::uint64_t key) const {
  // Fibonacci hashing: the top bits of the product mix every key bit.
  const std::uint64_t mixed = key * 0x9E3779B97F4A7C15U;
  return index_shift_ >= 64 ? 0 : static_cast<std::size_t>(mixed >> index_shift_);
}

bool TranspositionTable::probe(std::uint64_t key, bool& win) const {
  const Bucket& bucket = buckets_[index_of(key)];
  for (const std::uint64_t slot : bucket.slots) {
    if ((slot & kUsed) != 0 && (slot & kKeyMask) == key) {
      win = (slot >> kWinShift & 1) != 0;
      return true;
    }
  }
  return false;
}

void TranspositionTable::store(std::uint64_t key, bool win, std::uint64_t nodes) {
  Bucket& bucket = buckets_[index_of(key)];
  std::uint64_t* target = &bucket.slots[0];
  for (std::uint64_t& slot : bucket.slots) {
    if ((slot & kUsed) != 0 && (slot & kKeyMask) == key) {
      target = &slot;
      break;
    }
    if (slot_work(slot) < slot_work(*target)) target = &slot;
  }
  *target = key | (win ? std::uint64_t{1} << kWinShift : 0) | work_of_nodes(nodes) << kWorkShift | kUsed;
}

std::vector<TranspositionTable::Entry> TranspositionTable::entries() const {
  std::vector<Entry> stored;
  for (std::size_t i = 0; i < bucket_count_; ++i) {
    for (const std::uint64_t slot : buckets_[i].slots) {
      if ((slot & kUsed) != 0) stored.push_back(Entry{slot & kKeyMask, (slot >> kWinShift & 1) != 0});
    }
  }
  return stored;
}

void TranspositionTable::clear() { std::memset(buckets_, 0, bucket_count_ * sizeof(Bucket)); }

}  // namespace kanji
