// The words of play: every word in both languages, with the same blanks,
// in valid UTF-8, each under a key of its own.
#include "texts/words.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace kanji {
namespace {

// Counts non-overlapping "{}" from the left, resuming two characters past each match: "{}{}" gives
// 2 and "{{}}" gives 1.
int blanks(std::string_view word) {
  int count = 0;
  for (std::size_t at = word.find("{}"); at != std::string_view::npos; at = word.find("{}", at + 2)) ++count;
  return count;
}

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    // ASCII takes one byte. Lead bytes 0xC0 and 0xC1 fall to the final else, since every two-byte
    // form they start is overlong; so do stray continuation bytes 0x80 to 0xBF.
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      code = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
      code = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      // Leads 0xF0 to 0xF4 start four bytes; 0xF5 and above reach the else and fail.
      length = 4;
      code = lead & 0x07U;
    } else {
      return false;
    }
    // A sequence cut short by the end of the text fails here, before any continuation byte is
    // read.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      // Each continuation byte must have the form 10xxxxxx. Its low six bits are shifted onto the
      // code.
      if ((next & 0xC0U) != 0x80U) return false;
      code = (code << 6U) | (next & 0x3FU);
    }
    // least[length] is the smallest code that needs that many bytes. So E0 80 80, which decodes to
    // 0, is rejected as overlong. 0xD800 to 0xDFFF are the surrogates, refused in any length.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xD800 && code < 0xE000)) return false;
    i += length;
  }
  return true;
}

TEST(Words, EveryWordHasTheSameBlanksInBothLanguagesAndAKeyOfItsOwn) {
  std::set<std::string_view> keys;
  // Each key's member pointer picks the same field from both tables, so a blank mismatch is
  // reported under that key. Only English is required to be non-empty.
  for (const auto& [key, word] : kWordKeys) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(keys.insert(key).second) << "a key given twice";
    const std::string_view english = kEnglishWords.*word;
    const std::string_view japanese = kJapaneseWords.*word;
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(blanks(english), blanks(japanese));
    EXPECT_TRUE(valid_utf8(english));
    EXPECT_TRUE(valid_utf8(japanese));
  }
}

TEST(Words, FillPutsTheValuesInTheBlanksInOrder) {
  EXPECT_EQ(fill(kEnglishWords.drew, {"Player 2", "1 1 2 1"}), "Player 2 drew 1 1 2 1");
  EXPECT_EQ(fill("{} and {}", {"a"}), "a and {}") << "a blank with no value left stays";
  // Values go to the output and are never rescanned, so a value "{}" comes out as is. The second
  // value finds no blank left and is dropped.
  EXPECT_EQ(fill("{}", {"{}", "x"}), "{}") << "a value is not filled in again";
  // The Japanese to_move pattern has one blank, filled here with the Japanese player_one word. The
  // expected text is written as bytes.
  EXPECT_EQ(fill(kJapaneseWords.to_move, {kJapaneseWords.player_one}),
            "\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4\xE3\x83\xA4\xE3\x83\xBC"
            "1\xE3\x81\xAE\xE7\x95\xAA\xE3\x81\xA7\xE3\x81\x99");
}

}  // namespace
}  // namespace kanji
