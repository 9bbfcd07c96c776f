// The values that the computer's settings take, read from text in one way
// for the command line and the page alike: decimal seconds, whole numbers
// (seeds, node budgets), the levels by name, and names read in any case.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/engine.hpp"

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

// The levels by their names, easiest first, as options and links write them.
struct LevelName {
  std::string_view name;
  Level level;
};
inline constexpr std::array<LevelName, 3> kLevelNames = {{
    {"easy", Level::easy},
    {"medium", Level::medium},
    {"hard", Level::hard},
}};

// The level of a name in any case, or nothing.
std::optional<Level> parse_level(std::string_view name);
std::string_view level_name(Level level);
// A level's number, as the page passes it: its place in kLevelNames.
int level_number(Level level);
std::optional<Level> level_of_number(int number);

// A thinking time given as a number of seconds, from 0 to kLongestThink;
// nothing for any other number, infinities and NaN included.
std::optional<std::chrono::nanoseconds> think_of_seconds(double seconds);

}  // namespace kanji
