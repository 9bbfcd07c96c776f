// The full screen's language: --lang, else the locale's language, and
// English with the reason where the character set cannot show Japanese.
#include <gtest/gtest.h>

#include "tui/terminal_language.hpp"

namespace kanji {
namespace {

TEST(TerminalLanguage, TheLocalesLanguageUnlessChosenAndEnglishWhereJapaneseCannotShow) {
  constexpr auto kJa = Language::japanese;
  constexpr auto kEn = Language::english;
  // The three fields read as the locale's name, its language code and whether it is installed: a
  // false third field gives the "is not installed" notice below, and the name is what each notice
  // quotes.
  const LocaleLanguage japanese{"ja_JP.UTF-8", "ja", true};
  const LocaleLanguage english{"en_US.UTF-8", "en", true};
  const LocaleLanguage c_utf8{"C.UTF-8", "", true};
  const LocaleLanguage c_locale{"C", "", true};
  const LocaleLanguage japanese_missing{"ja_JP.UTF-8", "ja", false};
  // Each case gives the chosen language (none means the locale decides), the charset and the
  // locale, then the expected language and notice. A notice appears only where Japanese was
  // wanted, chosen or from the locale, and cannot be shown. An empty name is quoted as 'C'. The
  // escape byte is quoted as \033. A missing locale is reported rather than its charset.
  const struct {
    std::optional<Language> chosen;
    LocaleCharset charset;
    LocaleLanguage locale;
    Language language;
    const char* notice;
  } cases[] = {
      {std::nullopt, LocaleCharset::utf8, japanese, kJa, ""},
      {std::nullopt, LocaleCharset::shift_jis, {"ja_JP.SJIS", "ja", true}, kJa, ""},
      {std::nullopt, LocaleCharset::utf8, english, kEn, ""},
      {std::nullopt, LocaleCharset::utf8, c_utf8, kEn, ""},
      {std::nullopt, LocaleCharset::other, c_locale, kEn, ""},
      {kEn, LocaleCharset::utf8, japanese, kEn, ""},
      {kJa, LocaleCharset::utf8, english, kJa, ""},
      {kJa, LocaleCharset::other, c_locale, kEn,
       "the texts are in English: the locale 'C' cannot show Japanese (a UTF-8 or Shift_JIS one can)"},
      {kJa,
       LocaleCharset::other,
       {"", "", true},
       kEn,
       "the texts are in English: the locale 'C' cannot show Japanese (a UTF-8 or Shift_JIS one can)"},
      {std::nullopt,
       LocaleCharset::other,
       {"ja_JP.eucJP", "ja", true},
       kEn,
       "the texts are in English: the locale 'ja_JP.eucJP' cannot show Japanese (a UTF-8 or Shift_JIS one can)"},
      {std::nullopt, LocaleCharset::other, japanese_missing, kEn,
       "the texts are in English: the locale 'ja_JP.UTF-8' is not installed"},
      {kJa,
       LocaleCharset::other,
       {"ja\x1b[31m", "ja\x1b[31m", false},
       kEn,
       "the texts are in English: the locale 'ja\\033[31m' is not installed"},
  };
  // The locale's name is streamed into each failure so that a failing row of the table can be told
  // apart.
  for (const auto& c : cases) {
    const LanguageChoice choice = choose_language(c.chosen, c.charset, c.locale);
    EXPECT_EQ(choice.language, c.language) << c.locale.name;
    EXPECT_EQ(choice.notice, c.notice) << c.locale.name;
  }
}

}  // namespace
}  // namespace kanji
