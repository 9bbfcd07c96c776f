// The opening screen: the rules, an example stroke, winning shapes.
#pragma once

#include <string_view>

namespace kanji {

// The nine texts of the rules screen in one language and encoding; the
// example grid and the shape picture between them are the same for all.
struct RulesTexts {
  std::string_view heading;
  std::string_view game_intro;
  std::string_view drawing;
  std::string_view input_order;
  std::string_view input_separator;
  std::string_view example;
  std::string_view winning;
  std::string_view rotation;
  std::string_view start;
};

// The language and the bytes of the rules screen.
enum class Language { japanese, english };
enum class TextEncoding { shift_jis, utf8 };

// The texts for a language and an encoding. English is plain ASCII, the
// same bytes in either encoding.
const RulesTexts& rules_texts(Language language, TextEncoding encoding);

// Writes the rules screen, by default in Japanese Shift_JIS bytes, then
// waits for one byte of standard input.
void show_rules(const RulesTexts& texts = rules_texts(Language::japanese, TextEncoding::shift_jis));

}  // namespace kanji
