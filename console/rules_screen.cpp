// The rules screen and its wait for a key.
#include "console/rules_screen.hpp"

#include <array>
#include <string_view>

#include "console/board_view.hpp"
#include "console/rules_texts.hpp"
#include "console/rules_texts_english.hpp"
#include "console/rules_texts_utf8.hpp"
#include "core/segment_board.hpp"
#include "io/line_output.hpp"
#include "io/token_reader.hpp"

namespace kanji {

namespace {

// The stroke that the example text describes: 1 1 2 1.
constexpr Move kExampleStroke{1, 1, 2, 1};

// Three winning shapes side by side: 山 upright, 下 upright, and 山 with
// its bar on the right. The gap line below row 0 holds no bar in any panel,
// so it is written empty; the other gap lines keep their trailing spaces.
constexpr int kShapePictureLines = 10;
constexpr std::array<std::string_view, kShapePictureLines> kShapePicture = {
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

// Waits for one byte, whatever it is; the rest of the input stays for the
// turn loop. At the end of input nothing waits.
void wait_for_key() { take_byte(standard_input()); }

constexpr RulesTexts kJapaneseShiftJis{kRulesHeading,    kRulesGameIntro,      kRulesDrawing,
                                       kRulesInputOrder, kRulesInputSeparator, kRulesExample,
                                       kRulesWinning,    kRulesRotation,       kRulesStart};
constexpr RulesTexts kJapaneseUtf8{kRulesHeadingUtf8,    kRulesGameIntroUtf8,      kRulesDrawingUtf8,
                                   kRulesInputOrderUtf8, kRulesInputSeparatorUtf8, kRulesExampleUtf8,
                                   kRulesWinningUtf8,    kRulesRotationUtf8,       kRulesStartUtf8};
constexpr RulesTexts kEnglish{kRulesHeadingEnglish,    kRulesGameIntroEnglish,      kRulesDrawingEnglish,
                              kRulesInputOrderEnglish, kRulesInputSeparatorEnglish, kRulesExampleEnglish,
                              kRulesWinningEnglish,    kRulesRotationEnglish,       kRulesStartEnglish};

}  // namespace

const RulesTexts& rules_texts(Language language, TextEncoding encoding) {
  if (language == Language::english) return kEnglish;
  return encoding == TextEncoding::utf8 ? kJapaneseUtf8 : kJapaneseShiftJis;
}

void show_rules(const RulesTexts& texts) {
  for (const std::string_view text :
       {texts.heading, texts.game_intro, texts.drawing, texts.input_order, texts.input_separator, texts.example}) {
    write_line(text);
  }
  mark_drawn(segment_board, kExampleStroke);
  draw_board_between_empty_lines();
  unmark_drawn(segment_board, kExampleStroke);
  write_line(texts.winning);
  write_line(texts.rotation);
  write_line("");
  for (const std::string_view line : kShapePicture) write_line(line);
  write_line("");
  write_line(texts.start);
  wait_for_key();
}

}  // namespace kanji
