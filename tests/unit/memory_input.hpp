// Test helper: an input source over bytes in memory, handed out in blocks of a chosen size.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "io/input_source.hpp"

namespace kanji::testing_support {

class MemoryInput : public InputSource {
 public:
  explicit MemoryInput(std::string bytes, std::size_t block = kBlockBytes) : bytes_(std::move(bytes)), block_(block) {}

 protected:
  std::size_t read_block(char* buffer, std::size_t size) override {
    const std::size_t count = std::min({size, block_, bytes_.size() - at_});
    bytes_.copy(buffer, count, at_);
    at_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t block_;
  std::size_t at_ = 0;
};

}  // namespace kanji::testing_support
