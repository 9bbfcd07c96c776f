// Reading the computer's settings from text.
#include "game/setting_values.hpp"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "game/computer.hpp"

namespace kanji {

namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Nanoseconds need at most 18 integer digits here, which int64 holds.
constexpr std::int64_t kMostNanosecondDigits = 18;
constexpr int kNanosecondDigits = 9;

}  // namespace

std::optional<std::chrono::nanoseconds> parse_seconds(std::string_view text, std::chrono::nanoseconds longest) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The value is `digits` (leading zeros dropped) times 10 to the power
  // `exponent - fraction_digits`, computed exactly, with no floating point
  // and no locale.
  std::string digits;
  std::int64_t fraction_digits = 0;
  bool any_digit = false;
  const auto take_digits = [&](bool fraction) {
    for (; i < text.size() && is_digit(text[i]); ++i) {
      any_digit = true;
      if (!digits.empty() || text[i] != '0') digits += text[i];
      if (fraction) ++fraction_digits;
    }
  };
  take_digits(false);
  if (i < text.size() && text[i] == '.') {
    ++i;
    take_digits(true);
  }
  if (!any_digit) return std::nullopt;

  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative_exponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negative_exponent = text[i] == '-';
      ++i;
    }
    if (i == text.size() || !is_digit(text[i])) return std::nullopt;
    // An exponent this far beyond the text's length makes any nonzero value
    // too large or round to zero all the same, so it stops growing there.
    const auto cap = static_cast<std::int64_t>(text.size()) + kMostNanosecondDigits + kNanosecondDigits;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      if (exponent < cap) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative_exponent) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;

  // The value in nanoseconds is `digits` shifted left by `shift` places.
  std::int64_t shift = exponent - fraction_digits + kNanosecondDigits;
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++shift;
  }
  if (digits.empty()) return std::chrono::nanoseconds(0);  // zero, with either sign
  if (negative) return std::nullopt;

  const std::int64_t length = static_cast<std::int64_t>(digits.size());
  const std::int64_t whole_digits = length + shift;  // digits before the nanoseconds' point
  if (whole_digits > kMostNanosecondDigits) return std::nullopt;
  std::int64_t nanos = 0;
  for (std::int64_t d = 0; d < whole_digits; ++d) {
    nanos = nanos * 10 + (d < length ? digits[static_cast<std::size_t>(d)] - '0' : 0);
  }
  // Trailing zeros are gone, so any digit past the point leaves a remainder.
  const bool remainder = whole_digits < length;
  if (nanos > longest.count() || (nanos == longest.count() && remainder)) return std::nullopt;
  if (whole_digits >= 0 && remainder && digits[static_cast<std::size_t>(whole_digits)] >= '5') ++nanos;
  return std::chrono::nanoseconds(nanos);
}

std::optional<std::uint64_t> parse_whole_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (!is_digit(c)) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  }
  return true;
}

std::optional<Level> parse_level(std::string_view name) {
  for (const LevelName& named : kLevelNames) {
    if (same_ignoring_case(named.name, name)) return named.level;
  }
  return std::nullopt;
}

int level_number(Level level) {
  for (std::size_t i = 0; i < kLevelNames.size(); ++i) {
    if (kLevelNames[i].level == level) return static_cast<int>(i);
  }
  return -1;
}

std::optional<Level> level_of_number(int number) {
  if (number < 0 || static_cast<std::size_t>(number) >= kLevelNames.size()) return std::nullopt;
  return kLevelNames[static_cast<std::size_t>(number)].level;
}

std::optional<std::chrono::nanoseconds> think_of_seconds(double seconds) {
  const double longest = std::chrono::duration<double>(kLongestThink).count();
  // Written so that NaN fails the test too.
  if (!(seconds >= 0 && seconds <= longest)) return std::nullopt;
  return std::chrono::nanoseconds(std::llround(seconds * 1e9));
}

std::string_view level_name(Level level) {
  for (const LevelName& named : kLevelNames) {
    if (named.level == level) return named.name;
  }
  return {};
}

}  // namespace kanji
