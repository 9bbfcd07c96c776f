// The POSIX side of the platform interface.
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <limits>
#include <string>

#include "io/platform.hpp"

namespace kanji {

bool locale_uses_utf8() {
  // setlocale changes the whole program's character type, so the one in
  // force is kept and put back once the environment's has been looked at.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

CodePage use_utf8_console_output() { return kCodePageUnchanged; }

void restore_console_output(CodePage /*previous*/) {}

namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// No single read or write is asked for more than ssize_t can count.
constexpr std::size_t kLargestTransfer = static_cast<std::size_t>(std::numeric_limits<ssize_t>::max());

bool would_block(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Waits until `descriptor` is ready for `events`, or has failed (poll then
// reports it ready, and the next transfer gives the error). Gives 0, or the
// error of poll itself.
int wait_until_ready(int descriptor, short events) {
  pollfd entry{descriptor, events, 0};
  while (poll(&entry, 1, -1) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// One read or write made by `transfer` on `descriptor`, made again when a
// signal interrupts it, and after a wait for `events` when the descriptor is
// non-blocking and not ready.
template <typename Call>
Transfer transfer_once(int descriptor, short events, Call transfer) {
  for (;;) {
    const ssize_t moved = transfer();
    if (moved >= 0) return {static_cast<std::size_t>(moved), 0};
    const int error = errno;
    if (error == EINTR) continue;
    if (!would_block(error)) return {0, error};
    if (const int failed = wait_until_ready(descriptor, events)) return {0, failed};
  }
}

std::size_t capped(std::size_t size) { return size < kLargestTransfer ? size : kLargestTransfer; }

Transfer write_descriptor(int descriptor, const char* data, std::size_t size) {
  return transfer_once(descriptor, POLLOUT, [&] { return write(descriptor, data, capped(size)); });
}

}  // namespace

Transfer read_standard_input(char* buffer, std::size_t size) {
  return transfer_once(kStandardInput, POLLIN, [&] { return read(kStandardInput, buffer, capped(size)); });
}

Transfer write_standard_output(const char* data, std::size_t size) {
  return write_descriptor(kStandardOutput, data, size);
}

Transfer write_standard_error(const char* data, std::size_t size) {
  return write_descriptor(kStandardError, data, size);
}

}  // namespace kanji
