// The clock that the builder's progress lines and time limits read.
#pragma once

#include <chrono>

namespace kanji::book_builder {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace kanji::book_builder
