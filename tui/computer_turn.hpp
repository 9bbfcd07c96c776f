// The computer's search for its stroke, on a thread of its own, so that the
// screen stays alive while it thinks and a key can abandon it at once.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <thread>

#include "game/computer.hpp"
#include "game/session.hpp"

namespace kanji {

class ComputerTurn {
 public:
  ComputerTurn() = default;
  ~ComputerTurn() { abandon(); }
  ComputerTurn(const ComputerTurn&) = delete;
  ComputerTurn& operator=(const ComputerTurn&) = delete;

  // Starts the search that the session asks for; the thread starts with the
  // terminal's signals blocked, so that they reach the thread that handles
  // the terminal. A computer is made anew when the request's settings are
  // not those of the last one. Throws std::runtime_error naming what failed
  // when the system cannot start a thread.
  void start(const ComputerRequest& request);

  bool running() const { return thread_.joinable(); }
  std::uint64_t generation() const { return generation_; }
  // How long the search has run, the time between a pause_clock and the
  // resume_clock after it (the game suspended) left out.
  std::chrono::nanoseconds elapsed() const;
  void pause_clock();
  void resume_clock();

  // The stroke, once the search has found it (and the thread is joined) and
  // the request's pause is over; nothing before. A failure of the search is
  // thrown here.
  std::optional<Move> result();

  // Stops a running search at once and waits for its thread.
  void abandon();

 private:
  std::optional<Computer> computer_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  Move stroke_{0, 0, 0, 0};
  std::exception_ptr failure_;
  std::uint64_t generation_ = 0;
  std::chrono::nanoseconds pause_{0};
  std::chrono::steady_clock::time_point started_;
  std::optional<std::chrono::steady_clock::time_point> paused_;
};

}  // namespace kanji
