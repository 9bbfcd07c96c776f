// What the console needs from the operating system, behind one small
// interface: platform_posix.cpp is its POSIX side, platform_windows.cpp its
// Windows side. Nothing else in the program calls the system directly.
#pragma once

namespace kanji {

// A console's output code page, as the system numbers it (65001 is UTF-8).
using CodePage = unsigned int;

// What use_utf8_console_output gives when it changed nothing.
inline constexpr CodePage kCodePageUnchanged = 0;

// True when the character set of the locale that the environment names
// (LC_ALL, then LC_CTYPE, then LANG, as the C library resolves them) is
// UTF-8. The program's own locale is left as it was.
bool locale_uses_utf8();

// When standard output is a Windows console, makes it show UTF-8 and gives
// the output code page it had before; otherwise changes nothing and gives
// kCodePageUnchanged. Terminals of POSIX systems take bytes as they come,
// so there it never changes anything.
CodePage use_utf8_console_output();

// Puts back the output code page that use_utf8_console_output replaced;
// does nothing for kCodePageUnchanged.
void restore_console_output(CodePage previous);

}  // namespace kanji
