// The values of options: seconds read exactly as decimal numbers, rounded to
// nanoseconds, and everything that is not such a number refused.
#include "game/setting_values.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/computer.hpp"

namespace kanji {
namespace {

// The upper limit every parse_seconds case here is given: one hour, 3'600'000'000'000 nanoseconds.
// The limit itself is accepted ("3600", "36000e-1") and anything above it is refused.
constexpr std::chrono::nanoseconds kHour = std::chrono::hours(1);

// The cases cover an optional plus sign, digits missing on one side of the point, exponents of
// either case and sign, and rounding at exactly half a nanosecond. Exponents too long for any
// integer type still give 0 when the digits are zero or the value falls below half a nanosecond,
// as with "7e-99999999999999999999".
TEST(ParseSeconds, ReadsDecimalNumbersExactlyToTheNearestNanosecond) {
  const struct {
    std::string_view text;
    std::int64_t nanos;
  } cases[] = {
      {"1", 1'000'000'000},
      {"0.25", 250'000'000},
      {".5", 500'000'000},
      {"5.", 5'000'000'000},
      {"+2", 2'000'000'000},
      {"1e3", 1'000'000'000'000},
      {"1E-1", 100'000'000},
      {"2.5e+2", 250'000'000'000},
      {"0.1234567894", 123'456'789},
      {"0.1234567895", 123'456'790},  // a half rounds up
      {"5e-10", 1},
      {"4.999e-10", 0},
      {"1e-10", 0},
      {"0000000000000000000000012", 12'000'000'000},
      {"123456789012345678901234567890e-27", 123'456'789'012},
      {"3600", 3'600'000'000'000},
      {"36000e-1", 3'600'000'000'000},
      {"3600.000000000000000000", 3'600'000'000'000},
      {"-0", 0},
      {"-0.0e7", 0},
      {"0e99999999999999999999", 0},
      {"7e-99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    const std::optional<std::chrono::nanoseconds> got = parse_seconds(c.text, kHour);
    // The assert ends the test at the first refused text, and the streamed text names that case.
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(got->count(), c.nanos) << c.text;
  }
}

// A minus sign is accepted only on an exact zero: "-1e-10" is refused even though it would round
// to zero. Likewise "3600.0000000001" is refused although it rounds to the limit, so the limit is
// compared before rounding. Whitespace at either end is never trimmed.
TEST(ParseSeconds, RefusesWhatIsNoDecimalNumberOrOutOfRange) {
  for (const std::string_view text : {"",
                                      ".",
                                      "+",
                                      "-",
                                      "e3",
                                      ".e1",
                                      "1e",
                                      "1e+",
                                      "1e3x",
                                      "0x10",
                                      "0X1p3",
                                      "inf",
                                      "infinity",
                                      "nan",
                                      " 1",
                                      "1 ",
                                      "1,5",
                                      "1.2.3",
                                      "++1",
                                      "-1",
                                      "-1e-10",
                                      "3601",
                                      "1e4",
                                      "3600.0000000001",
                                      "36000000000000000000000000",
                                      "1e99999999999999999999"}) {
    EXPECT_FALSE(parse_seconds(text, kHour).has_value()) << text;
  }
}

// Names match whole and ignore case, with no trimming, so "easy\n" is refused. For each entry of
// kLevelNames, its name and its number must both lead back to the same level; -1 and
// kLevelNames.size() must be refused.
TEST(ParseLevel, NamesInAnyCaseAndNothingElse) {
  EXPECT_EQ(parse_level("easy"), Level::easy);
  EXPECT_EQ(parse_level("MEDIUM"), Level::medium);
  EXPECT_EQ(parse_level("Hard"), Level::hard);
  for (const char* text : {"", "har", "hardest", " hard", "easy\n"}) EXPECT_FALSE(parse_level(text)) << text;
  for (const LevelName& named : kLevelNames) {
    EXPECT_EQ(parse_level(level_name(named.level)), named.level);
    EXPECT_EQ(level_of_number(level_number(named.level)), named.level);
  }
  EXPECT_FALSE(level_of_number(-1));
  EXPECT_FALSE(level_of_number(static_cast<int>(kLevelNames.size())));
}

// Both ends of the range 0 to 3600 seconds are accepted, and 3600 must equal kLongestThink. Values
// just outside that range, NaN and both infinities (HUGE_VAL) are refused.
TEST(ThinkOfSeconds, TheLimitsOfTheCommandLine) {
  EXPECT_EQ(think_of_seconds(0.5), std::chrono::milliseconds(500));
  EXPECT_EQ(think_of_seconds(0), std::chrono::nanoseconds(0));
  EXPECT_EQ(think_of_seconds(3600), kLongestThink);
  for (const double bad : {-0.001, 3600.001, std::nan(""), HUGE_VAL, -HUGE_VAL})
    EXPECT_FALSE(think_of_seconds(bad)) << bad;
}

}  // namespace
}  // namespace kanji
