// Whitespace-separated tokens from an input source, read with bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "io/input_source.hpp"

namespace kanji {

// The six bytes that separate tokens: tab, line feed, vertical tab,
// form feed, carriage return and space. Every other byte, from 0x80 up and
// NUL included, belongs to a token.
constexpr bool is_separator(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

// What is kept of one token, however long the token is: its head, which
// converts to a number exactly as the whole token would, and its length.
//
// The head is the token with the zeros that lead its number squeezed out
// (as in "+0007" -> "+7"), cut at kTokenHeadBytes. A number whose
// significant digits do not fit in the head has far more than the ten
// digits of any 32-bit value, so it stays out of 32-bit range once cut.
struct Token {
  std::string head;
  std::uint64_t length;
};

// Room for a sign and eleven significant digits: one more than any 32-bit value has.
inline constexpr std::size_t kTokenHeadBytes = 12;

// Skips separators and reads the next token. Gives nothing when the input
// ends before a token begins; a token cut off by the end of input is whole.
// Throws IoFailure when the input fails. (Output needs no flush first:
// write_line keeps nothing back.)
std::optional<Token> read_token(InputSource& in);

// Takes one byte, whatever it is, without skipping separators; false when
// the input has ended.
bool take_byte(InputSource& in);

// True when the token is exactly the one character `c`.
bool is_single_character(const Token& token, char c);

}  // namespace kanji
