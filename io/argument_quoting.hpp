// Text from outside the program (a command-line argument, an environment
// variable) quoted for a message, so that no byte of it can act on the
// terminal that shows the message.
#pragma once

#include <string>
#include <string_view>

namespace kanji {

// `text` in single quotes, as GNU coreutils quotes a name in a diagnostic
// in the C locale: printable ASCII as it is; \a \b \f \n \r \t \v as those
// escapes; a backslash as \\ and a single quote as \' (so the closing quote
// is the only bare one); every other byte, controls, DEL and all bytes from
// 0x80 up (the terminal's encoding is unknown), as three octal digits, \ooo.
// "--\e[2J" gives '--\033[2J'; "it's" gives 'it\'s'.
std::string quote_argument(std::string_view text);

}  // namespace kanji
