// Running the computer's search beside the screen.
#include "tui/computer_turn.hpp"

#include <cassert>

#include "io/platform.hpp"

namespace kanji {

namespace {

bool same(const ComputerSettings& a, const ComputerSettings& b) {
  return a.level == b.level && a.think == b.think && a.nodes == b.nodes && a.seed == b.seed;
}

}  // namespace

void ComputerTurn::start(const ComputerRequest& request) {
  assert(!running() && !request.match.over());
  if (!computer_ || !same(computer_->settings(), request.settings)) {
    // The old computer, and its table, go before the new one takes its memory.
    computer_.reset();
    computer_.emplace(request.settings);
  }
  stop_ = false;
  done_ = false;
  failure_ = nullptr;
  generation_ = request.generation;
  pause_ = request.pause;
  started_ = std::chrono::steady_clock::now();
  with_terminal_signals_blocked([&] {
    thread_ = std::thread([this, match = request.match] {
      try {
        stroke_ = computer_->choose(match, &stop_).stroke;
      } catch (...) {
        failure_ = std::current_exception();
      }
      done_ = true;
    });
  });
}

std::optional<Move> ComputerTurn::result() {
  if (!running() || !done_ || elapsed() < pause_) return std::nullopt;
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
