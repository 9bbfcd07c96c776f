// Starting the full screen's threads.
#include "tui/background_thread.hpp"

#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "io/platform.hpp"

namespace kanji {

std::thread start_background_thread(std::string_view what, std::function<void()> work) {
  std::thread thread;
  try {
    with_terminal_signals_blocked([&] { thread = std::thread(std::move(work)); });
  } catch (const std::system_error& failure) {
    // The library's own message names only the error.
    throw std::runtime_error("cannot start the " + std::string(what) + "'s thread: " + failure.code().message());
  }
  return thread;
}

}  // namespace kanji
