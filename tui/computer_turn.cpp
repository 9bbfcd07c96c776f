// Running the computer's search beside the screen.
#include "tui/computer_turn.hpp"

#include <cassert>

#include "io/platform.hpp"

namespace kanji {

void ComputerTurn::start(const Match& match, std::uint64_t generation) {
  assert(!running() && !match.over());
  stop_ = false;
  done_ = false;
  failure_ = nullptr;
  generation_ = generation;
  started_ = std::chrono::steady_clock::now();
  with_terminal_signals_blocked([&] {
    thread_ = std::thread([this, match] {
      try {
        stroke_ = computer_.choose(match, &stop_).stroke;
      } catch (...) {
        failure_ = std::current_exception();
      }
      done_ = true;
    });
  });
}

std::optional<Move> ComputerTurn::result() {
  if (!running() || !done_) return std::nullopt;
  thread_.join();
  if (failure_) std::rethrow_exception(failure_);
  return stroke_;
}

void ComputerTurn::abandon() {
  if (!running()) return;
  stop_ = true;
  thread_.join();
}

}  // namespace kanji
