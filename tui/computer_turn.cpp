// Running the computer's search beside the screen.
#include "tui/computer_turn.hpp"

#include <cassert>

#include "tui/background_thread.hpp"

namespace kanji {

namespace {

// A computer whose four settings all match is kept, with its table.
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
  // The thread writes stroke_ or failure_ before done_, so both are read only after done_ is seen
  // and the thread joined.
  stop_ = false;
  done_ = false;
  failure_ = nullptr;
  generation_ = request.generation;
  pause_ = request.pause;
  started_ = std::chrono::steady_clock::now();
  paused_.reset();
  // The match is copied into the thread, so the request may go away while the search runs.
  thread_ = start_background_thread("computer", [this, match = request.match] {
    try {
      stroke_ = computer_->choose(match, &stop_).stroke;
    } catch (...) {
      failure_ = std::current_exception();
    }
    done_ = true;
  });
}

std::chrono::nanoseconds ComputerTurn::elapsed() const {
  // While paused, the time stays fixed at the moment of the pause.
  return paused_.value_or(std::chrono::steady_clock::now()) - started_;
}

void ComputerTurn::pause_clock() {
  if (!paused_) paused_ = std::chrono::steady_clock::now();
}

void ComputerTurn::resume_clock() {
  if (!paused_) return;
  // Moving the start forward by the pause leaves it out: started at 0 s, paused at 3 s and resumed
  // at 8 s gives a start of 5 s, so at 9 s the search has run 4 s.
  started_ += std::chrono::steady_clock::now() - *paused_;
  paused_.reset();
}

std::optional<Move> ComputerTurn::result() {
  // A search that finishes early is still held back until its pause is over.
  if (!running() || !done_ || elapsed() < pause_) return std::nullopt;
  thread_.join();
  if (failure_) std::rethrow_exception(failure_);
  return stroke_;
}

void ComputerTurn::abandon() {
  // A failure of an abandoned search is never thrown.
  if (!running()) return;
  stop_ = true;
  thread_.join();
}

}  // namespace kanji
