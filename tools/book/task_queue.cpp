// The queue of subtrees still to build.
#include "tools/book/task_queue.hpp"

#include <algorithm>

namespace kanji::book_builder {

// Tasks come off the front, in the order add put them in.
bool TaskQueue::take(std::uint64_t& key) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (keys_.empty()) return false;
  key = keys_.front();
  keys_.pop_front();
  return true;
}

// A linear search removes the one task, so a resumed subtree cannot also be taken by take in
// another thread.
bool TaskQueue::take_this(std::uint64_t key) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto found = std::find(keys_.begin(), keys_.end(), key);
  if (found == keys_.end()) return false;
  keys_.erase(found);
  return true;
}

// Locked like the takes, since other threads may be taking tasks while this count is read.
std::size_t TaskQueue::left() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return keys_.size();
}

}  // namespace kanji::book_builder
