// The analysis of the position on the board, on a thread of its own, so
// that the screen shows each stroke's value as soon as it is proved.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

#include "engine/stroke_values.hpp"
#include "tui/screen_builder.hpp"

namespace kanji {

// How long one position is analysed at most; what is not proved by then
// stays not known.
inline constexpr std::chrono::seconds kAnalysisTime{10};

class AnalysisRun {
 public:
  AnalysisRun() = default;
  ~AnalysisRun() { abandon(); }
  AnalysisRun(const AnalysisRun&) = delete;
  AnalysisRun& operator=(const AnalysisRun&) = delete;

  // Analyses `drawn`, a position without a completed kanji, for the
  // session's `generation`, on one thread (the computer may be thinking on
  // another), started with the terminal's signals blocked. Any analysis
  // still running is abandoned first. Throws std::runtime_error naming what
  // failed when the system cannot start a thread.
  void start(std::uint64_t drawn, std::uint64_t generation);

  // Stops a running analysis at once and waits for its thread; what it
  // proved stays readable.
  void abandon();

  // Whether an analysis was started for `generation` and not abandoned.
  bool covers(std::uint64_t generation) const { return started_ && generation_ == generation; }
  // While the thread runs, the wait for a key is short, to show new values.
  bool running() const { return thread_.joinable() && !done_; }
  // What is proved so far; it may be read while the thread runs.
  ProvedValues proved() const { return {values_.position(), values_.wins(), values_.losses()}; }

 private:
  // Made at the first analysis, so that a game without one takes no memory
  // for its table; its proofs then serve every later position.
  std::optional<StrokeAnalyser> analyser_;
  StrokeValues values_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::uint64_t generation_ = 0;
  bool started_ = false;
};

}  // namespace kanji
