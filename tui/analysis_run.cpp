// Running the analysis beside the screen.
#include "tui/analysis_run.hpp"

#include "tui/background_thread.hpp"

namespace kanji {

void AnalysisRun::start(std::uint64_t drawn, std::uint64_t generation) {
  abandon();
  if (!analyser_) analyser_.emplace();
  stop_ = false;
  done_ = false;
  generation_ = generation;
  started_ = true;
  ValueLimits limits;
  limits.deadline = std::chrono::steady_clock::now() + kAnalysisTime;
  limits.stop = &stop_;
  limits.threads = 1;
  try {
    thread_ = start_background_thread("analysis", [this, drawn, limits] {
      // A failure (no memory) leaves the strokes not proved: not known.
      try {
        analyser_->analyse(drawn, limits, values_);
      } catch (...) {
      }
      done_ = true;
    });
  } catch (...) {
    started_ = false;
    throw;
  }
}

void AnalysisRun::abandon() {
  started_ = false;
  if (!thread_.joinable()) return;
  stop_ = true;
  thread_.join();
}

}  // namespace kanji
