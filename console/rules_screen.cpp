// The rules screen and its wait for a key.
#include "console/rules_screen.hpp"

#include <string_view>

#include "console/board_view.hpp"
#include "core/segment_board.hpp"
#include "io/line_output.hpp"
#include "io/token_reader.hpp"

namespace kanji {

namespace {

// The stroke that the example text describes: 1 1 2 1.
constexpr Move kExampleStroke{1, 1, 2, 1};

// Waits for one byte, whatever it is; the rest of the input stays for the
// turn loop. At the end of input nothing waits.
void wait_for_key() { take_byte(standard_input()); }

}  // namespace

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
