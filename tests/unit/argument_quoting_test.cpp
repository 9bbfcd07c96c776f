// Quoting command-line text for messages: what passes bare, and the escape
// that every other byte gets.
#include "io/argument_quoting.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kanji {
namespace {

TEST(QuoteArgument, PrintableAsciiBareEverythingElseEscaped) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view text;
    std::string_view quoted;
  } cases[] = {
      {"", "''"},
      {"--foo bar=~!", "'--foo bar=~!'"},
      {"--\x1b[2J", "'--\\033[2J'"},
      {"\a\b\f\n\r\t\v", "'\\a\\b\\f\\n\\r\\t\\v'"},
      {"a\\b", "'a\\\\b'"},
      {"it's", "'it\\'s'"},
      {"\"", "'\"'"},
      {"\x01\x1f\x7f", "'\\001\\037\\177'"},
      {"\x80\xff", "'\\200\\377'"},
      {"\xe5\xb1\xb1", "'\\345\\261\\261'"},  // UTF-8 for the kanji mountain
      {"\x1b"
       "1",
       "'\\0331'"},  // the escape stays three digits before a digit
      {"a\0b"sv, "'a\\000b'"},
  };
  for (const auto& c : cases) EXPECT_EQ(quote_argument(c.text), c.quoted) << c.quoted;
}

}  // namespace
}  // namespace kanji
