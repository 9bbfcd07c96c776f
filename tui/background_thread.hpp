// A thread for the full screen's long work (the computer's search, the
// analysis, the review), started so that the terminal's signals still reach
// the thread that handles the terminal.
#pragma once

#include <functional>
#include <string_view>
#include <thread>

namespace kanji {

// Starts `work` on a thread of its own, with the terminal's signals blocked
// in it for good. Throws std::runtime_error "cannot start the <what>'s
// thread: reason" when the system cannot start one.
std::thread start_background_thread(std::string_view what, std::function<void()> work);

}  // namespace kanji
