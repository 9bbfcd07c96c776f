// The POSIX side of the platform interface.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "io/platform.hpp"

namespace kanji {

namespace {

// The name of the character set of the environment's locale, in upper case
// without dashes or underscores ("UTF8", "SHIFTJIS"); empty when the
// environment names no locale the system has. setlocale changes the whole
// program's character type, so the one in force is kept and put back once
// the environment's has been looked at.
std::string environment_codeset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  std::string name;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    if (const char* codeset = nl_langinfo(CODESET)) {
      for (const char* c = codeset; *c != '\0'; ++c) {
        if (*c != '-' && *c != '_') name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
      }
    }
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return name;
}

}  // namespace

bool locale_uses_utf8() { return environment_codeset() == "UTF8"; }

LocaleCharset locale_charset() {
  const std::string codeset = environment_codeset();
  if (codeset == "UTF8") return LocaleCharset::utf8;
  if (codeset == "SHIFTJIS" || codeset == "SJIS" || codeset == "CP932" || codeset == "WINDOWS31J") {
    return LocaleCharset::shift_jis;
  }
  return LocaleCharset::other;
}

LocaleLanguage locale_language() {
  const char* current = std::setlocale(LC_MESSAGES, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  LocaleLanguage locale{"", "", false};
  if (const char* name = std::setlocale(LC_MESSAGES, "")) {
    locale.name = name;
    locale.installed = true;
  } else {
    // Not installed: the name that the C library looked for, by the same order.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(variable);
      if (value != nullptr && *value != '\0') {
        locale.name = value;
        break;
      }
    }
  }
  std::setlocale(LC_MESSAGES, saved.c_str());
  // "ja_JP.UTF-8@variant": the language is what comes before the territory,
  // the character set and the variant.
  locale.language = locale.name.substr(0, locale.name.find_first_of("_.@"));
  if (locale.language == "C" || locale.language == "POSIX") locale.language.clear();
  return locale;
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

bool standard_streams_are_terminals() { return isatty(kStandardInput) == 1 && isatty(kStandardOutput) == 1; }

namespace {

constexpr int kEndingSignals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
#ifdef SIGIO
    SIGIO,
#endif
};

volatile sig_atomic_t caught_signal = 0;
// Whether standard input was the controlling terminal when the ending
// signals were caught: once it has hung up, the system no longer says.
bool input_controls = false;
volatile sig_atomic_t caught_stop = 0;

extern "C" void note_ending_signal(int signal) { caught_signal = signal; }
extern "C" void note_stop(int /*signal*/) { caught_stop = 1; }

// Sets `handler` for `signal`, without SA_RESTART so that the signal
// interrupts a wait at once.
void handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

bool ignored(int signal) {
  struct sigaction previous {};
  return sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN;
}

}  // namespace

void catch_ending_signals() {
  for (const int signal : kEndingSignals) {
    if (!ignored(signal)) handle(signal, note_ending_signal);
  }
  // tcgetsid answers only for the caller's controlling terminal.
  input_controls = tcgetsid(kStandardInput) != -1;
}

int hang_up_signal() {
  if (!input_controls || ignored(SIGHUP)) return 0;
  pollfd entry{kStandardInput, POLLIN, 0};
  if (poll(&entry, 1, 0) < 0 || (entry.revents & POLLHUP) == 0) return 0;
  return SIGHUP;
}

void catch_terminal_stop() {
  if (!ignored(SIGTSTP)) handle(SIGTSTP, note_stop);
}

bool take_terminal_stop() {
  if (caught_stop == 0) return false;
  caught_stop = 0;
  return true;
}

void stop_until_continued() {
  handle(SIGTSTP, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(SIGTSTP);
  // Here after SIGCONT.
  handle(SIGTSTP, note_stop);
}

int caught_ending_signal() { return caught_signal; }

int end_by_signal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // The shells' status for a program that a signal ended.
  return 128 + signal;
}

void with_terminal_signals_blocked(const std::function<void()>& start) {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int signal : kEndingSignals) sigaddset(&blocked, signal);
  sigaddset(&blocked, SIGTSTP);
  sigaddset(&blocked, SIGWINCH);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  try {
    start();
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

InputWait wait_for_standard_input(int timeout_ms) {
  pollfd entry{kStandardInput, POLLIN, 0};
  const int ready = poll(&entry, 1, timeout_ms < 0 ? -1 : timeout_ms);
  if (ready > 0) return InputWait::ready;
  if (ready == 0) return InputWait::timed_out;
  // An error of poll itself (other than a signal) leaves the read to tell it.
  return errno == EINTR ? InputWait::interrupted : InputWait::ready;
}

void turn_off_flow_control() {
  termios modes{};
  if (tcgetattr(kStandardOutput, &modes) != 0 || (modes.c_iflag & IXON) == 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  // A terminal that refuses keeps its flow control: nothing worse than before.
  tcsetattr(kStandardOutput, TCSANOW, &modes);
}

bool make_standard_output_blocking() {
  const int flags = fcntl(kStandardOutput, F_GETFL);
  if (flags < 0 || (flags & O_NONBLOCK) == 0) return false;
  return fcntl(kStandardOutput, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

void make_standard_output_non_blocking() {
  const int flags = fcntl(kStandardOutput, F_GETFL);
  if (flags >= 0) fcntl(kStandardOutput, F_SETFL, flags | O_NONBLOCK);
}

int check_standard_output() {
  ssize_t written = 0;
  do {
    written = write(kStandardOutput, "", 0);
  } while (written < 0 && errno == EINTR);
  return written < 0 && !would_block(errno) ? errno : 0;
}

}  // namespace kanji
