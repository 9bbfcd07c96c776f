// Token reading from an input source with bounded memory.
#include "io/token_reader.hpp"

namespace kanji {

namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_sign(char c) { return c == '+' || c == '-'; }

// Counts every byte in length, even once the head is full, so length is the whole token's size.
void append_to_head(Token& token, char c) {
  ++token.length;
  // The sign is skipped, so "+0" followed by '7' becomes "+7".
  const std::size_t number_start = !token.head.empty() && is_sign(token.head.front()) ? 1 : 0;
  // A lone leading zero gives way to the digit that follows it.
  if (is_digit(c) && token.head.size() == number_start + 1 && token.head.back() == '0') {
    // For "007", the head goes "0", then "0", then "7". A '0' after a sign and a non-zero digit is
    // kept.
    token.head.back() = c;
    return;
  }
  // Bytes past kTokenHeadBytes are dropped but still counted.
  if (token.head.size() < kTokenHeadBytes) token.head.push_back(c);
}

}  // namespace

std::optional<Token> read_token(InputSource& in) {
  int next = in.peek();
  while (next != InputSource::kEnd && is_separator(static_cast<char>(next))) {
    in.advance();
    next = in.peek();
  }
  // An end met while skipping separators gives nothing rather than an empty token.
  if (next == InputSource::kEnd) return std::nullopt;

  Token token{{}, 0};
  while (next != InputSource::kEnd && !is_separator(static_cast<char>(next))) {
    append_to_head(token, static_cast<char>(next));
    in.advance();
    next = in.peek();
  }
  return token;
}

bool take_byte(InputSource& in) {
  if (in.peek() == InputSource::kEnd) return false;
  in.advance();
  return true;
}

// With a length of 1 the head holds that one byte, so front() is valid.
bool is_single_character(const Token& token, char c) { return token.length == 1 && token.head.front() == c; }

}  // namespace kanji
