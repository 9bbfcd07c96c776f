// The positions whose subtrees are still to build: the replies to the
// first stroke, each taken whole by one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace kanji::book_builder {

class TaskQueue {
 public:
  void add(std::uint64_t key) { keys_.push_back(key); }
  // The next subtree to build, taken off the queue; false when none is left.
  bool take(std::uint64_t& key);
  // Takes `key` itself when it is still to build.
  bool take_this(std::uint64_t key);
  std::size_t left();

 private:
  std::mutex mutex_;
  std::deque<std::uint64_t> keys_;
};

}  // namespace kanji::book_builder
