// The POSIX side of the platform interface.
#include <langinfo.h>

#include <clocale>
#include <cstring>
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

}  // namespace kanji
