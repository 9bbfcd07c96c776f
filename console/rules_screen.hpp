// The opening screen: the rules, an example stroke, winning shapes.
#pragma once

#include "texts/rules_texts.hpp"

namespace kanji {

// Writes the rules screen, by default in Japanese Shift_JIS bytes, then
// waits for one byte of standard input.
void show_rules(const RulesTexts& texts = rules_texts(Language::japanese, TextEncoding::shift_jis));

}  // namespace kanji
