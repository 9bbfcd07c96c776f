// The Windows side of the platform interface.
#include <windows.h>

#include <cctype>
#include <clocale>
#include <string>

#include "console/platform.hpp"

namespace kanji {

namespace {

constexpr CodePage kUtf8CodePage = CP_UTF8;

std::string lower_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool locale_uses_utf8() {
  // The C library names the environment's locale with its code page after
  // the dot, as in "English_United States.1252" or "en_US.UTF-8".
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  bool utf8 = false;
  if (const char* name = std::setlocale(LC_CTYPE, "")) {
    const std::string lowered = lower_case(name);
    const std::size_t dot = lowered.rfind('.');
    if (dot != std::string::npos) {
      const std::string codeset = lowered.substr(dot + 1);
      utf8 = codeset == "utf8" || codeset == "utf-8" || codeset == "65001";
    }
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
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

}  // namespace kanji
