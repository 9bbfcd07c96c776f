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
#include "game/match.hpp"

namespace kanji {

class ComputerTurn {
 public:
  explicit ComputerTurn(const ComputerSettings& settings) : computer_(settings) {}
  ~ComputerTurn() { abandon(); }
  ComputerTurn(const ComputerTurn&) = delete;
  ComputerTurn& operator=(const ComputerTurn&) = delete;

  // Starts a search for the player to move in `match`, a game not over,
  // tagged with `generation`; the thread starts with the terminal's signals
  // blocked, so that they reach the thread that handles the terminal.
  // Throws std::runtime_error naming what failed when the system cannot
  // start a thread.
  void start(const Match& match, std::uint64_t generation);

  bool running() const { return thread_.joinable(); }
  std::uint64_t generation() const { return generation_; }
  // How long the search has run, the time between a pause_clock and the
  // resume_clock after it (the game suspended) left out.
  std::chrono::nanoseconds elapsed() const;
  void pause_clock();
  void resume_clock();

  // The stroke, once the search has found it (and the thread is joined);
  // nothing while it still runs. A failure of the search is thrown here.
  std::optional<Move> result();

  // Stops a running search at once and waits for its thread.
  void abandon();

 private:
  Computer computer_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  Move stroke_{0, 0, 0, 0};
  std::exception_ptr failure_;
  std::uint64_t generation_ = 0;
  std::chrono::steady_clock::time_point started_;
  std::optional<std::chrono::steady_clock::time_point> paused_;
};

}  // namespace kanji
