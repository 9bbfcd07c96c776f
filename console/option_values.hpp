// The values that options take: decimal seconds, whole numbers, and names
// read in any case.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kanji {

// A decimal number of seconds in the form strtod reads, but in every locale
// the same: an optional sign, digits with at most one point ("2", "0.25",
// ".5", "5."), then an optional exponent ("1e3", "1E-1"). Nothing for
// hexadecimal, infinity, NaN, spaces, trailing bytes, a negative value other
// than zero, or a value above `longest` (which must be below 10^18 ns). The
// value is rounded to the nearest nanosecond, halves up.
std::optional<std::chrono::nanoseconds> parse_seconds(std::string_view text, std::chrono::nanoseconds longest);

// A decimal number from 0 to 2^64 - 1, digits only.
std::optional<std::uint64_t> parse_whole_number(std::string_view text);

// True when the two are the same but for the case of ASCII letters.
bool same_ignoring_case(std::string_view a, std::string_view b);

}  // namespace kanji
