// Token reading: separators, end of input, bounded memory.
#include "io/token_reader.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/notation.hpp"
#include "memory_input.hpp"

namespace kanji {
namespace {

using namespace std::string_literals;
using testing_support::MemoryInput;

std::vector<std::string> heads_of(const std::string& input) {
  MemoryInput in(input, 3);  // tokens across the ends of blocks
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

TEST(ReadToken, EndOfInputStaysEnded) {
  MemoryInput in(" 12");
  const std::optional<Token> cut_off = read_token(in);
  ASSERT_TRUE(cut_off);  // a token cut off by the end of input is whole
  EXPECT_EQ(cut_off->head, "12");
  EXPECT_FALSE(read_token(in));
  EXPECT_TRUE(in.ended());
  EXPECT_FALSE(read_token(in));
  EXPECT_FALSE(take_byte(in));

  MemoryInput only_spaces(" \n ");
  EXPECT_FALSE(read_token(only_spaces));
  EXPECT_TRUE(only_spaces.ended());
}

TEST(ReadToken, LeavesWhatFollowsTheTokenInTheInput) {
  MemoryInput in("0 0 1 0 4 4\n");
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(read_token(in));
  EXPECT_EQ(in.peek(), ' ');
  EXPECT_EQ(read_token(in)->head, "4");
  EXPECT_EQ(read_token(in)->head, "4");
  EXPECT_EQ(in.peek(), '\n');
}

// The rules screen's wait takes exactly one byte, whatever it is.
TEST(TakeByte, TakesOneByteWithoutSkippingSeparators) {
  MemoryInput in("\n1 1");
  ASSERT_TRUE(take_byte(in));
  EXPECT_EQ(in.peek(), '1');
  ASSERT_TRUE(take_byte(in));
  EXPECT_EQ(read_token(in)->head, "1");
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
    MemoryInput in(whole + " next");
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
    MemoryInput in(c.token);
    const std::optional<Token> token = read_token(in);
    ASSERT_TRUE(token);
    EXPECT_EQ(is_single_character(*token, 'y'), c.is_y) << c.token;
  }
  // Squeezed zeros are not a one-byte token.
  MemoryInput zeros("00");
  EXPECT_FALSE(is_single_character(*read_token(zeros), '0'));
}

}  // namespace
}  // namespace kanji
