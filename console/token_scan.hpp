// The token scan itself, shared by the readers of an InputSource and of an
// std::istream (console/token_reader*.cpp); not for other callers.
#pragma once

#include <optional>

#include "console/token_reader.hpp"

namespace kanji::detail {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_sign(char c) { return c == '+' || c == '-'; }

inline void append_to_head(Token& token, char c) {
  ++token.length;
  const std::size_t number_start = !token.head.empty() && is_sign(token.head.front()) ? 1 : 0;
  // A lone leading zero gives way to the digit that follows it.
  if (is_digit(c) && token.head.size() == number_start + 1 && token.head.back() == '0') {
    token.head.back() = c;
    return;
  }
  if (token.head.size() < kTokenHeadBytes) token.head.push_back(c);
}

// Skips separators and reads one token from `bytes`, which gives the next
// byte with peek() (`end` when there is none) and takes it with advance().
// Gives nothing when the bytes end before a token begins.
template <typename Bytes, typename Byte>
std::optional<Token> scan_token(Bytes& bytes, Byte end) {
  auto next = bytes.peek();
  while (next != end && is_separator(static_cast<char>(next))) {
    bytes.advance();
    next = bytes.peek();
  }
  if (next == end) return std::nullopt;

  Token token{{}, 0};
  while (next != end && !is_separator(static_cast<char>(next))) {
    append_to_head(token, static_cast<char>(next));
    bytes.advance();
    next = bytes.peek();
  }
  return token;
}

}  // namespace kanji::detail
