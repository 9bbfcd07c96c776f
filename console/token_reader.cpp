// Token reading from standard input with bounded memory, and token-to-coordinate conversion.
#include "console/token_reader.hpp"

#include <limits>

#include "console/token_scan.hpp"

namespace kanji {

std::optional<Token> read_token(InputSource& in) { return detail::scan_token(in, InputSource::kEnd); }

bool take_byte(InputSource& in) {
  if (in.peek() == InputSource::kEnd) return false;
  in.advance();
  return true;
}

bool is_single_character(const Token& token, char c) { return token.length == 1 && token.head.front() == c; }

std::int32_t to_coordinate(std::string_view token) {
  using detail::is_digit;
  using detail::is_sign;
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
