// Running the review beside the screen.
#include "tui/review_run.hpp"

#include <utility>

#include "tui/background_thread.hpp"

namespace kanji {

void ReviewRun::start(const Match& match, std::uint64_t id) {
  // Any earlier review is stopped and its thread joined before the flags and `id_` are reset, so
  // two threads never share `strokes_` or `reviewer_`.
  abandon();
  stop_ = false;
  done_ = false;
  id_ = id;
  started_ = true;
  ReviewLimits limits;
  limits.stop = &stop_;
  // A node budget runs on one thread with no deadline. Otherwise the deadline is fixed now, before
  // the thread starts, so the time counts from this call.
  if (nodes_ != 0) {
    limits.nodes = nodes_;
    limits.threads = 1;
  } else {
    limits.deadline = std::chrono::steady_clock::now() + kReviewTime;
  }
  try {
    thread_ = start_background_thread("review", [this, match, limits] {
      try {
        // The reviewer is built on the review thread itself, at its first review, and is kept for
        // later ones.
        if (!reviewer_) reviewer_.emplace();
        strokes_ = reviewer_->review(match, limits);
      } catch (...) {
        // No review at all: every stroke stays not known.
        strokes_.clear();
      }
      // `done_` is set only after `strokes_` is written. `result()` reads `strokes_` only once
      // `done_` is seen and the thread is joined.
      done_ = true;
    });
  } catch (...) {
    // A thread that never started leaves `covers()` false for this id before the error goes on to
    // the caller.
    started_ = false;
    throw;
  }
}

void ReviewRun::abandon() {
  started_ = false;
  if (!thread_.joinable()) return;
  stop_ = true;
  thread_.join();
}

std::optional<std::vector<ReviewedStroke>> ReviewRun::result() {
  // An unstarted, abandoned, unfinished or already collected review gives nothing. Joining here is
  // quick because the thread has already set `done_`.
  if (!started_ || !done_ || !thread_.joinable()) return std::nullopt;
  thread_.join();
  started_ = false;
  return std::move(strokes_);
}

}  // namespace kanji
