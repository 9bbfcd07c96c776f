// The rules screen's texts in each language and encoding, and its picture of three winning shapes.
#pragma once

#include <array>
#include <string_view>

#include "texts/rules_texts_english.hpp"
#include "texts/rules_texts_shift_jis.hpp"
#include "texts/rules_texts_utf8.hpp"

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

inline constexpr RulesTexts kJapaneseShiftJis{kRulesHeading,    kRulesGameIntro,      kRulesDrawing,
                                              kRulesInputOrder, kRulesInputSeparator, kRulesExample,
                                              kRulesWinning,    kRulesRotation,       kRulesStart};
inline constexpr RulesTexts kJapaneseUtf8{kRulesHeadingUtf8,    kRulesGameIntroUtf8,      kRulesDrawingUtf8,
                                          kRulesInputOrderUtf8, kRulesInputSeparatorUtf8, kRulesExampleUtf8,
                                          kRulesWinningUtf8,    kRulesRotationUtf8,       kRulesStartUtf8};
inline constexpr RulesTexts kEnglish{kRulesHeadingEnglish,    kRulesGameIntroEnglish,      kRulesDrawingEnglish,
                                     kRulesInputOrderEnglish, kRulesInputSeparatorEnglish, kRulesExampleEnglish,
                                     kRulesWinningEnglish,    kRulesRotationEnglish,       kRulesStartEnglish};

// The texts for a language and an encoding. English is plain ASCII, the
// same bytes in either encoding.
constexpr const RulesTexts& rules_texts(Language language, TextEncoding encoding) {
  if (language == Language::english) return kEnglish;
  return encoding == TextEncoding::utf8 ? kJapaneseUtf8 : kJapaneseShiftJis;
}

// Three winning shapes side by side: 山 upright, 下 upright, and 山 with
// its bar on the right. The gap line below row 0 holds no bar in any panel,
// so it is written empty; the other gap lines keep their trailing spaces.
inline constexpr int kShapePictureLines = 10;
inline constexpr std::array<std::string_view, kShapePictureLines> kShapePicture = {
    "  0   1   2   3   4      0   1   2   3   4       0   1   2   3   4",
    "0 *   *   *   *   *    0 *   *   *   *   *     0 *   *   *   *   *",
    "",
    "1 *   *   *   *   *    1 *   *---*---*   *     1 *   *   *   *   *",
    "          |                      |                                ",
    "2 *   *   *   *   *    2 *   *   *---*   *     2 *   *   *   *---*",
    "      |   |   |                  |                               |",
    "3 *   *---*---*   *    3 *   *   *   *   *     3 *   *   *---*---*",
    "                                                                 |",
    "4 *   *   *   *   *    4 *   *   *   *   *     4 *   *   *   *---*",
};

}  // namespace kanji
