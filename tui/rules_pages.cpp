// The rules, wrapped and paged.
#include "tui/rules_pages.hpp"

#include <string_view>

#include "core/geometry.hpp"
#include "tui/screen_text.hpp"

namespace kanji {

namespace {

// The example that the rules describe, in the picture style of the shapes
// below it: the grid with the stroke 1 1 2 1, columns numbered above and
// rows on the left, four text columns a unit.
std::vector<std::u32string> example_grid() {
  std::vector<std::u32string> lines;
  std::u32string numbers = U" ";
  for (int x = 0; x < kGridSize; ++x) numbers += std::u32string(U" ") + digit_character(x) + U"  ";
  lines.push_back(numbers.substr(0, numbers.find_last_not_of(U' ') + 1));
  for (int y = 0; y < kGridSize; ++y) {
    std::u32string dots = std::u32string(1, digit_character(y)) + U" *";
    for (int x = 1; x < kGridSize; ++x) dots += (y == 1 && x == 2) ? U"---*" : U"   *";
    lines.push_back(dots);
    if (y + 1 < kGridSize) lines.emplace_back();
  }
  return lines;
}

void add_wrapped(std::vector<std::u32string>& lines, std::string_view text, int width) {
  for (std::u32string& line : wrap_to_width(decode_utf8(text), width)) lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::u32string> rules_lines(Language language, int width) {
  const RulesTexts& texts = rules_texts(language, TextEncoding::utf8);
  std::vector<std::u32string> lines;
  for (const std::string_view text :
       {texts.heading, texts.game_intro, texts.drawing, texts.input_order, texts.input_separator, texts.example}) {
    add_wrapped(lines, text, width);
  }
  lines.emplace_back();
  for (std::u32string& line : example_grid()) lines.push_back(std::move(line));
  lines.emplace_back();
  add_wrapped(lines, texts.winning, width);
  add_wrapped(lines, texts.rotation, width);
  lines.emplace_back();
  for (const std::string_view line : kShapePicture) lines.push_back(decode_utf8(line));
  return lines;
}

std::vector<std::vector<std::u32string>> rules_pages(Language language, int width, int height) {
  std::vector<std::vector<std::u32string>> pages(1);
  for (std::u32string& line : rules_lines(language, width)) {
    if (static_cast<int>(pages.back().size()) == height) pages.emplace_back();
    pages.back().push_back(std::move(line));
  }
  return pages;
}

}  // namespace kanji
