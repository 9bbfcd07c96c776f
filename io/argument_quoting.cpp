// Command-line text quoted for a message, so that no byte of it can act on
// the terminal that shows the message.
#include "io/argument_quoting.hpp"

namespace kanji {

namespace {

// The letter of a C escape for `c`, or '\0' when it has none.
constexpr char escape_letter(char c) {
  switch (c) {
    case '\a':
      return 'a';
    case '\b':
      return 'b';
    case '\f':
      return 'f';
    case '\n':
      return 'n';
    case '\r':
      return 'r';
    case '\t':
      return 't';
    case '\v':
      return 'v';
    case '\\':
      return '\\';
    case '\'':
      return '\'';
    default:
      return '\0';
  }
}

constexpr bool is_printable_ascii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

}  // namespace

std::string quote_argument(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (const char letter = escape_letter(c); letter != '\0') {
      quoted += '\\';
      quoted += letter;
    } else if (is_printable_ascii(byte)) {
      quoted += c;
    } else {
      quoted += '\\';
      for (const int shift : {6, 3, 0}) quoted += static_cast<char>('0' + ((byte >> shift) & 7));
    }
  }
  quoted += '\'';
  return quoted;
}

}  // namespace kanji
