// Token reading (separators, end of input, bounded memory) and conversion.
#include "console/token_reader.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace kanji {
namespace {

using namespace std::string_literals;

TEST(ToCoordinate, ConvertsSignAndLeadingDigitsOnly) {
  const struct {
    std::string token;
    std::int32_t value;
  } cases[] = {
      {"3", 3},
      {"3abc", 3},
      {"+2", 2},
      {"007", 7},
      {"-1", -1},
      {"0x3", 0},
      {"2147483647", 2147483647},
      {"2147483648", kInvalidCoordinate},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483649", kInvalidCoordinate},
      {"99999999999999999999999", kInvalidCoordinate},
      {"abc", kInvalidCoordinate},
      {"+", kInvalidCoordinate},
      {"-", kInvalidCoordinate},
      {"", kInvalidCoordinate},
      {"+-1", kInvalidCoordinate},
      {" 1", kInvalidCoordinate},
      {"-0", 0},
      {"4\x81\x40"
       "4",
       4},                                   // a full-width space does not end the number's token
      {"\xEF\xBC\x93", kInvalidCoordinate},  // a full-width digit is no digit
  };
  for (const auto& c : cases) EXPECT_EQ(to_coordinate(c.token), c.value) << '"' << c.token << '"';
}

std::vector<std::string> heads_of(const std::string& input) {
  std::istringstream in(input);
  std::vector<std::string> heads;
  while (const std::optional<Token> token = read_token(in)) heads.push_back(token->head);
  return heads;
}

TEST(ReadToken, SplitsOnTheSixSeparatorBytesOnly) {
  EXPECT_EQ(heads_of("1\t2\n3\v4\f5\r6 7"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  // NUL, DEL, other control bytes, and bytes from 0x80 up belong to tokens.
  EXPECT_EQ(heads_of("a\0b \x1c\x7f \x81\x40 \xff"s),
            (std::vector<std::string>{"a\0b"s, "\x1c\x7f", "\x81\x40", "\xff"}));
  EXPECT_EQ(heads_of("  \n\n\r\n  "), std::vector<std::string>{});
}

TEST(ReadToken, EndOfInputLeavesTheStreamFailed) {
  std::istringstream in(" 12");
  const std::optional<Token> cut_off = read_token(in);
  ASSERT_TRUE(cut_off);  // a token cut off by the end of input is whole
  EXPECT_EQ(cut_off->head, "12");
  EXPECT_FALSE(read_token(in));
  EXPECT_TRUE(in.fail());
  EXPECT_FALSE(read_token(in));

  std::istringstream only_spaces(" \n ");
  EXPECT_FALSE(read_token(only_spaces));
  EXPECT_TRUE(only_spaces.fail());
}

TEST(ReadToken, LeavesWhatFollowsTheTokenInTheStream) {
  std::istringstream in("0 0 1 0 4 4\n");
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(read_token(in));
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, " 4 4");
}

// However long a token is, its head converts as the whole token does and
// stays short.
TEST(ReadToken, LongTokensKeepOnlyWhatConversionNeeds) {
  const std::string zeros(1 << 20, '0');
  const std::string digits(1 << 20, '7');
  const std::string tokens[] = {
      zeros + "3",
      "-" + zeros + "2147483648",
      "+" + zeros + "2147483647",
      zeros + "2147483648",
      digits,
      "-" + digits,
      zeros,
      "-" + zeros + "x1",
      "12" + std::string(1 << 20, 'x'),
      std::string(1 << 20, 'y'),
      "+" + zeros,
      "000000000002147483647",
      "00000000000000000001abc",
  };
  for (const std::string& whole : tokens) {
    std::istringstream in(whole + " next");
    const std::optional<Token> token = read_token(in);
    ASSERT_TRUE(token);
    EXPECT_LE(token->head.size(), kTokenHeadBytes);
    EXPECT_EQ(token->length, whole.size());
    EXPECT_EQ(to_coordinate(token->head), to_coordinate(whole)) << whole.substr(0, 40);
    const std::optional<Token> next = read_token(in);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->head, "next");
  }
  EXPECT_EQ(to_coordinate(zeros + "3"), 3);
  EXPECT_EQ(to_coordinate("-" + zeros + "2147483648"), std::numeric_limits<std::int32_t>::min());
}

TEST(ReadToken, SingleCharacterMeansExactlyOneByte) {
  const struct {
    std::string token;
    bool is_y;
  } cases[] = {{"y", true}, {"Y", false}, {"yes", false}, {"yy", false}, {"y\x81\x40", false}, {"n", false}};
  for (const auto& c : cases) {
    std::istringstream in(c.token);
    const std::optional<Token> token = read_token(in);
    ASSERT_TRUE(token);
    EXPECT_EQ(is_single_character(*token, 'y'), c.is_y) << c.token;
  }
  // Squeezed zeros are not a one-byte token.
  std::istringstream zeros("00");
  EXPECT_FALSE(is_single_character(*read_token(zeros), '0'));
}

TEST(ReadToken, FlushesTheTiedOutputBeforeReading) {
  std::ostringstream prompt;
  struct CountingBuffer : std::stringbuf {
    int syncs = 0;
    int sync() override {
      ++syncs;
      return 0;
    }
  } sink;
  prompt.std::ios::rdbuf(&sink);
  std::istringstream in("1");
  in.tie(&prompt);
  prompt << "Player 1 Input\n";
  ASSERT_TRUE(read_token(in));
  EXPECT_GE(sink.syncs, 1);
}

}  // namespace
}  // namespace kanji
