// Choosing the full screen's language from the player and the locale.
#include "tui/terminal_language.hpp"

#include "io/argument_quoting.hpp"

namespace kanji {

LanguageChoice choose_language(const std::optional<Language>& chosen, LocaleCharset charset,
                               const LocaleLanguage& locale) {
  // An explicit choice wins; otherwise only the language code "ja" gives Japanese.
  const Language wanted = chosen.value_or(locale.language == "ja" ? Language::japanese : Language::english);
  // English never needs a notice, and any character set other than `other` can show Japanese.
  if (wanted == Language::english || charset != LocaleCharset::other) return {wanted, ""};
  const std::string name = quote_argument(locale.name.empty() ? "C" : locale.name);
  // An empty locale name is shown as "C". Not installed is reported only for a named locale;
  // otherwise the charset is blamed.
  const std::string reason = !locale.installed && !locale.name.empty()
                                 ? "the locale " + name + " is not installed"
                                 : "the locale " + name + " cannot show Japanese (a UTF-8 or Shift_JIS one can)";
  return {Language::english, "the texts are in English: " + reason};
}

}  // namespace kanji
