// Standard input read in blocks, with every read checked.
#include "io/input_source.hpp"

#include <cerrno>

#include "io/io_failure.hpp"
#include "io/platform.hpp"

namespace kanji {

bool InputSource::fill() {
  if (ended_) return false;
  next_ = block_.data();
  end_ = block_.data();
  // A read that fails leaves the input ended, with nothing left to take.
  ended_ = true;
  const std::size_t got = read_block(block_.data(), block_.size());
  end_ = block_.data() + (got < block_.size() ? got : block_.size());
  ended_ = got == 0;
  return !ended_;
}

namespace {

class SystemInput final : public InputSource {
 private:
  std::size_t read_block(char* buffer, std::size_t size) override {
    const Transfer done = read_standard_input(buffer, size);
    // A terminal that has hung up reads as EIO: no one is left to type, so
    // it ends the input as Ctrl-D does.
    if (done.error == EIO) return 0;
    if (done.error != 0) throw io_failure("reading", "standard input", done.error);
    return done.count;
  }
};

SystemInput system_input;
InputSource* current_input = &system_input;

}  // namespace

InputSource& standard_input() { return *current_input; }

InputSource* set_standard_input(InputSource* source) {
  InputSource* const previous = current_input;
  current_input = source != nullptr ? source : &system_input;
  return previous;
}

}  // namespace kanji
