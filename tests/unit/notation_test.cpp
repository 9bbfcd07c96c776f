// The notation: words read as coordinates the way players type them, and a stroke written as four numbers.
#include "core/notation.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace kanji {
namespace {

TEST(ToCoordinate, ConvertsSignAndLeadingDigitsOnly) {
  const struct {
    std::string word;
    std::int32_t value;
    bool begins_with_number;
  } cases[] = {
      {"3", 3, true},
      {"3abc", 3, true},
      {"+2", 2, true},
      {"007", 7, true},
      {"-1", -1, true},
      {"0x3", 0, true},
      {"1.9", 1, true},
      {"1e3", 1, true},
      {"2147483647", 2147483647, true},
      {"2147483648", kInvalidCoordinate, true},  // a number, too large for 32 bits
      {"-2147483648", std::numeric_limits<std::int32_t>::min(), true},
      {"-2147483649", kInvalidCoordinate, true},
      {"99999999999999999999999", kInvalidCoordinate, true},
      {"abc", kInvalidCoordinate, false},
      {"+", kInvalidCoordinate, false},
      {"-", kInvalidCoordinate, false},
      {"", kInvalidCoordinate, false},
      {"+-1", kInvalidCoordinate, false},
      {" 1", kInvalidCoordinate, false},
      {"-0", 0, true},
      {"4\x81\x40"
       "4",
       4, true},                                    // a full-width space does not end the number's word
      {"\xEF\xBC\x93", kInvalidCoordinate, false},  // a full-width digit is no digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_coordinate(c.word), c.value) << '"' << c.word << '"';
    EXPECT_EQ(begins_with_number(c.word), c.begins_with_number) << '"' << c.word << '"';
  }
}

TEST(MoveText, FourNumbersBetweenSingleSpaces) {
  EXPECT_EQ(move_text(Move{1, 1, 2, 1}), "1 1 2 1");
  EXPECT_EQ(move_text(Move{-1, 0, 40, 2147483647}), "-1 0 40 2147483647");
}

}  // namespace
}  // namespace kanji
