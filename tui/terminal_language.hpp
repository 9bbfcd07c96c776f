// Which language the full screen speaks: the player's --lang, or else the
// language of the locale, as far as the terminal's character set shows it.
#pragma once

#include <optional>
#include <string>

#include "io/platform.hpp"
#include "texts/rules_texts.hpp"

namespace kanji {

struct LanguageChoice {
  Language language;
  // Empty, or why Japanese was asked for and English is shown: a sentence
  // for standard error, without the program's name.
  std::string notice;
};

// `chosen` when given, otherwise Japanese for a locale whose language is
// "ja" and English for every other. Japanese needs a character set that
// holds it (UTF-8 or Shift_JIS); without one the choice is English, with a
// notice that names the locale: not installed, or unable to show Japanese.
LanguageChoice choose_language(const std::optional<Language>& chosen, LocaleCharset charset,
                               const LocaleLanguage& locale);

}  // namespace kanji
