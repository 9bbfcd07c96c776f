// Reading and writing the four numbers of a stroke.
#include "core/notation.hpp"

#include <cstdint>
#include <limits>

namespace kanji {

namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_sign(char c) { return c == '+' || c == '-'; }

std::size_t sign_length(std::string_view word) { return !word.empty() && is_sign(word.front()) ? 1 : 0; }

}  // namespace

// "+7x" counts as a number; "", "+" and "x7" do not.
bool begins_with_number(std::string_view word) {
  const std::size_t i = sign_length(word);
  return i < word.size() && is_digit(word[i]);
}

// Only the leading digits are read, so "12abc" gives 12; the magnitude is checked after every
// digit, so the 64-bit sum never exceeds ten times the limit plus nine.
std::int32_t to_coordinate(std::string_view word) {
  if (!begins_with_number(word)) return kInvalidCoordinate;
  const bool negative = word.front() == '-';
  // The magnitude of the smallest 32-bit value is the largest that can fit.
  constexpr std::int64_t kLargestMagnitude = -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
  std::int64_t magnitude = 0;
  for (std::size_t i = sign_length(word); i < word.size() && is_digit(word[i]); ++i) {
    magnitude = magnitude * 10 + (word[i] - '0');
    if (magnitude > kLargestMagnitude) return kInvalidCoordinate;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  // "-2147483648" passes both checks, while "2147483648" has the same magnitude but is refused
  // here.
  if (value > std::numeric_limits<std::int32_t>::max()) return kInvalidCoordinate;
  return static_cast<std::int32_t>(value);
}

// Written in entry order without normalising, space-separated, so to_coordinate reads each number
// back unchanged.
std::string move_text(const Move& move) {
  return std::to_string(move.x1) + ' ' + std::to_string(move.y1) + ' ' + std::to_string(move.x2) + ' ' +
         std::to_string(move.y2);
}

}  // namespace kanji
