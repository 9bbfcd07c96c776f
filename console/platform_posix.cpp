// The POSIX side of the platform interface.
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <limits>
#include <string>

#include "console/platform.hpp"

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

Transfer write_descriptor(int descriptor, const char* data, std::size_t size) {
  for (;;) {
    const ssize_t written = write(descriptor, data, size < kLargestTransfer ? size : kLargestTransfer);
    if (written >= 0) return {static_cast<std::size_t>(written), 0};
    const int error = errno;
    if (error == EINTR) continue;
    if (!would_block(error)) return {0, error};
    if (const int failed = wait_until_ready(descriptor, POLLOUT)) return {0, failed};
  }
}

}  // namespace

Transfer read_standard_input(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = read(kStandardInput, buffer, size < kLargestTransfer ? size : kLargestTransfer);
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    const int error = errno;
    if (error == EINTR) continue;
    if (!would_block(error)) return {0, error};
    if (const int failed = wait_until_ready(kStandardInput, POLLIN)) return {0, failed};
  }
}

Transfer write_standard_output(const char* data, std::size_t size) {
  return write_descriptor(kStandardOutput, data, size);
}

Transfer write_standard_error(const char* data, std::size_t size) {
  return write_descriptor(kStandardError, data, size);
}

}  // namespace kanji
