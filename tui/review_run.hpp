// The review of the game on the board, on a thread of its own, so that the
// screen stays alive while it runs and a key can abandon it at once.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "game/match.hpp"
#include "game/review.hpp"

namespace kanji {

// How long a review takes at most, over all the game's positions; what is
// not proved by then is not known.
inline constexpr std::chrono::seconds kReviewTime{4};

class ReviewRun {
 public:
  // `nodes` other than 0 replaces the time with a node budget for the whole
  // review, on one thread, so that a review is the same on every run.
  explicit ReviewRun(std::uint64_t nodes = 0) : nodes_(nodes) {}
  ~ReviewRun() { abandon(); }
  ReviewRun(const ReviewRun&) = delete;
  ReviewRun& operator=(const ReviewRun&) = delete;

  // Reviews `match` as the review numbered `id`, on every search thread (the
  // computer and the analysis wait meanwhile), started with the terminal's
  // signals blocked. Any review still running is abandoned first. Throws
  // std::runtime_error naming what failed when the system cannot start a
  // thread.
  void start(const Match& match, std::uint64_t id);

  // Stops a running review at once and waits for its thread.
  void abandon();

  // Whether review `id` was started and not abandoned.
  bool covers(std::uint64_t id) const { return started_ && id_ == id; }
  bool running() const { return thread_.joinable() && !done_; }

  // The reviewed strokes, once the review has finished (its thread is then
  // joined); nothing before. A review that failed (no memory for its table)
  // gives no strokes at all.
  std::optional<std::vector<ReviewedStroke>> result();

 private:
  // Made at the first review, so that a game without one takes no memory
  // for its table; its proofs then serve every later review.
  std::optional<GameReviewer> reviewer_;
  std::uint64_t nodes_;
  std::vector<ReviewedStroke> strokes_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::uint64_t id_ = 0;
  bool started_ = false;
};

}  // namespace kanji
