// Standard input as a run of bytes, read from the system in blocks.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace kanji {

// Bytes of one input for the token reader and the rules screen's wait,
// fetched a block at a time: memory stays this one block whatever comes in.
// Once the input has ended it stays ended, and nothing more is read.
class InputSource {
 public:
  // What peek gives once the input has ended.
  static constexpr int kEnd = -1;
  static constexpr std::size_t kBlockBytes = 8192;

  InputSource() = default;
  virtual ~InputSource() = default;
  InputSource(const InputSource&) = delete;
  InputSource& operator=(const InputSource&) = delete;

  // The next byte (0 to 255) without taking it, or kEnd; reads the next
  // block when this one is used up, which may throw IoFailure.
  int peek() { return next_ != end_ || fill() ? static_cast<unsigned char>(*next_) : kEnd; }

  // Takes the byte that peek gave; only after a peek that gave a byte.
  void advance() {
    assert(next_ != end_);
    ++next_;
  }

  // True once the input has ended.
  bool ended() const { return ended_; }

 protected:
  // Reads the next bytes into `buffer`, at most `size` (> 0) of them, and
  // gives their count: 0 at the end of the input. Throws IoFailure when the
  // input fails.
  virtual std::size_t read_block(char* buffer, std::size_t size) = 0;

 private:
  bool fill();

  // The bytes of the block not yet taken are [next_, end_). Pointers rather
  // than counts: a store to a caller's counter (a token's length) cannot
  // alias them, so they stay in registers while a long token is read.
  std::array<char, kBlockBytes> block_{};
  const char* next_ = block_.data();
  const char* end_ = block_.data();
  bool ended_ = false;
};

// The source that the game reads: standard input, unless set_standard_input
// put another in its place.
InputSource& standard_input();

// Puts `source` in the place of standard input and gives the one it
// replaces; nullptr puts back the program's own.
InputSource* set_standard_input(InputSource* source);

}  // namespace kanji
