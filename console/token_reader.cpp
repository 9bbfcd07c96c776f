// Token reading with bounded memory, and token-to-coordinate conversion.
#include "console/token_reader.hpp"

#include <limits>

namespace kanji {

namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_sign(char c) { return c == '+' || c == '-'; }

void append_to_head(Token& token, char c) {
  ++token.length;
  const std::size_t number_start = !token.head.empty() && is_sign(token.head.front()) ? 1 : 0;
  // A lone leading zero gives way to the digit that follows it.
  if (is_digit(c) && token.head.size() == number_start + 1 && token.head.back() == '0') {
    token.head.back() = c;
    return;
  }
  if (token.head.size() < kTokenHeadBytes) token.head.push_back(c);
}

}  // namespace

std::optional<Token> read_token(std::istream& in) {
  if (std::ostream* tied = in.tie()) tied->flush();
  // Once the input has ended, every later read gives nothing at once.
  if (!in || in.eof()) {
    in.setstate(std::ios::failbit);
    return std::nullopt;
  }
  std::streambuf& source = *in.rdbuf();
  constexpr auto kEnd = std::char_traits<char>::eof();

  auto next = source.sgetc();
  while (next != kEnd && is_separator(std::char_traits<char>::to_char_type(next))) next = source.snextc();
  if (next == kEnd) {
    in.setstate(std::ios::eofbit | std::ios::failbit);
    return std::nullopt;
  }

  Token token{{}, 0};
  while (next != kEnd && !is_separator(std::char_traits<char>::to_char_type(next))) {
    append_to_head(token, std::char_traits<char>::to_char_type(next));
    next = source.snextc();
  }
  if (next == kEnd) in.setstate(std::ios::eofbit);
  return token;
}

bool is_single_character(const Token& token, char c) { return token.length == 1 && token.head.front() == c; }

std::int32_t to_coordinate(std::string_view token) {
  const bool negative = !token.empty() && token.front() == '-';
  std::size_t i = !token.empty() && is_sign(token.front()) ? 1 : 0;
  if (i == token.size() || !is_digit(token[i])) return kInvalidCoordinate;

  // The magnitude of the smallest 32-bit value is the largest that can fit.
  constexpr std::int64_t kLargestMagnitude = -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
  std::int64_t magnitude = 0;
  for (; i < token.size() && is_digit(token[i]); ++i) {
    magnitude = magnitude * 10 + (token[i] - '0');
    if (magnitude > kLargestMagnitude) return kInvalidCoordinate;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return kInvalidCoordinate;
  return static_cast<std::int32_t>(value);
}

}  // namespace kanji
