// The Windows side of the platform interface.
#include <io.h>
#include <windows.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "io/platform.hpp"

namespace kanji {

namespace {

constexpr CodePage kUtf8CodePage = CP_UTF8;

std::string lower_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The C library names the environment's locale with its code page after
// the dot, as in "English_United States.1252" or "en_US.UTF-8": that part,
// in lower case, or empty.
std::string environment_codeset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  std::string codeset;
  if (const char* name = std::setlocale(LC_CTYPE, "")) {
    const std::string lowered = lower_case(name);
    const std::size_t dot = lowered.rfind('.');
    if (dot != std::string::npos) codeset = lowered.substr(dot + 1);
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return codeset;
}

}  // namespace

bool locale_uses_utf8() {
  const std::string codeset = environment_codeset();
  return codeset == "utf8" || codeset == "utf-8" || codeset == "65001";
}

LocaleCharset locale_charset() {
  if (locale_uses_utf8()) return LocaleCharset::utf8;
  return environment_codeset() == "932" ? LocaleCharset::shift_jis : LocaleCharset::other;
}

// Windows has no LC_MESSAGES: the variables that a POSIX-like environment
// (MSYS2, Cygwin) sets first, then the user's own locale, "ja-JP".
LocaleLanguage locale_language() {
  LocaleLanguage locale{"", "", true};
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      locale.name = value;
      break;
    }
  }
  if (locale.name.empty()) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0) {
      for (const wchar_t* c = name; *c != L'\0'; ++c) locale.name += static_cast<char>(*c < 0x80 ? *c : L'?');
    }
  }
  locale.language = locale.name.substr(0, locale.name.find_first_of("-_.@"));
  if (locale.language == "C" || locale.language == "POSIX") locale.language.clear();
  return locale;
}

CodePage use_utf8_console_output() {
  // Only a console has a code page: a file or a pipe takes the bytes as
  // they are.
  DWORD mode = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) == 0) return kCodePageUnchanged;
  const UINT previous = GetConsoleOutputCP();
  if (previous == 0 || previous == kUtf8CodePage) return kCodePageUnchanged;
  if (SetConsoleOutputCP(kUtf8CodePage) == 0) return kCodePageUnchanged;
  return previous;
}

void restore_console_output(CodePage previous) {
  if (previous != kCodePageUnchanged) SetConsoleOutputCP(previous);
}

namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// _read and _write count in int.
constexpr std::size_t kLargestTransfer = INT_MAX;

unsigned int transfer_size(std::size_t size) {
  return static_cast<unsigned int>(size < kLargestTransfer ? size : kLargestTransfer);
}

// The console behind a descriptor, or nullptr when it writes to a file or
// a pipe.
HANDLE console_of(int descriptor) {
  const HANDLE handle = GetStdHandle(descriptor == kStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

// Room for any line the game writes, with its CR LF.
constexpr std::size_t kConsoleLineBytes = 512;

// A console is given the bytes themselves, which it shows in its output code
// page: the C runtime's _write may first decode them in the C locale's code
// page, which turns UTF-8 and Shift_JIS into other characters. Up to and
// including the first LF of `data`, written as one line with CR LF; gives
// the bytes of `data` that went out.
Transfer write_console(HANDLE console, const char* data, std::size_t size) {
  const auto* newline = static_cast<const char*>(std::memchr(data, '\n', size));
  const std::size_t text = newline != nullptr ? static_cast<std::size_t>(newline - data) : size;
  char line[kConsoleLineBytes];
  const char* out = data;
  std::size_t out_size = text;
  if (newline != nullptr && text + 2 <= sizeof line) {
    std::memcpy(line, data, text);
    line[text] = '\r';
    line[text + 1] = '\n';
    out = line;
    out_size = text + 2;
  }
  DWORD written = 0;
  if (out_size > 0 && WriteFile(console, out, static_cast<DWORD>(transfer_size(out_size)), &written, nullptr) == 0) {
    return {0, EIO};
  }
  if (out == line) return {written == out_size ? text + 1 : 0, written == out_size ? 0 : EIO};
  if (written < text || newline == nullptr) return {written, 0};
  // A line too long for the buffer: its CR LF goes after it.
  if (WriteFile(console, "\r\n", 2, &written, nullptr) == 0 || written != 2) return {text, EIO};
  return {text + 1, 0};
}

// The C runtime's descriptors stay in text mode, as the runtime opens them:
// _write turns each LF into CR LF, and _read takes CR LF as LF and Ctrl-Z
// as the end of the input. Windows descriptors never block part-way, so
// there is nothing to wait for.
Transfer write_descriptor(int descriptor, const char* data, std::size_t size) {
  if (const HANDLE console = console_of(descriptor)) return write_console(console, data, size);
  const int written = _write(descriptor, data, transfer_size(size));
  if (written < 0) return {0, errno};
  return {static_cast<std::size_t>(written), 0};
}

}  // namespace

Transfer read_standard_input(char* buffer, std::size_t size) {
  const int got = _read(kStandardInput, buffer, transfer_size(size));
  if (got < 0) return {0, errno};
  return {static_cast<std::size_t>(got), 0};
}

Transfer write_standard_output(const char* data, std::size_t size) {
  return write_descriptor(kStandardOutput, data, size);
}

Transfer write_standard_error(const char* data, std::size_t size) {
  return write_descriptor(kStandardError, data, size);
}

// The Windows build has no full-screen front end; these keep the interface
// whole with the C runtime's means.

bool standard_streams_are_terminals() { return _isatty(kStandardInput) != 0 && _isatty(kStandardOutput) != 0; }

namespace {

volatile std::sig_atomic_t caught_signal = 0;

extern "C" void note_ending_signal(int signal) { caught_signal = signal; }

}  // namespace

void catch_ending_signals() {
  for (const int signal : {SIGINT, SIGTERM}) {
    if (std::signal(signal, note_ending_signal) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
}

int caught_ending_signal() { return caught_signal; }

// A console has no hang-up.
int hang_up_signal() { return 0; }

int end_by_signal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  return 128 + signal;
}

void catch_terminal_stop() {}

bool take_terminal_stop() { return false; }

void stop_until_continued() {}

// Windows has no signal masks: the C runtime runs a handler in a thread of
// its own.
void with_terminal_signals_blocked(const std::function<void()>& start) { start(); }

InputWait wait_for_standard_input(int timeout_ms) {
  const DWORD wait = timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms);
  return WaitForSingleObject(GetStdHandle(STD_INPUT_HANDLE), wait) == WAIT_TIMEOUT ? InputWait::timed_out
                                                                                   : InputWait::ready;
}

// A console has no flow control of this kind, and no non-blocking mode.
void turn_off_flow_control() {}

bool make_standard_output_blocking() { return false; }

void make_standard_output_non_blocking() {}

int check_standard_output() { return 0; }

}  // namespace kanji
