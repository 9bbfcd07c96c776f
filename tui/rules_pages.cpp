// The rules, wrapped and paged.
#include "tui/rules_pages.hpp"

#include <string_view>

#include "core/geometry.hpp"
#include "texts/words.hpp"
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

// A part of the rules that stays on one page when it can: a wrapped text,
// a figure, or an empty line between them.
using RulesBlock = std::vector<std::u32string>;

RulesBlock wrapped(std::string_view text, int width) { return wrap_to_width(decode_utf8(text), width); }

std::vector<RulesBlock> rules_blocks(Language language, int width) {
  const RulesTexts& texts = rules_texts(language, TextEncoding::utf8);
  const Words& words = words_for(language);
  std::vector<RulesBlock> blocks;
  for (const std::string_view text :
       {texts.heading, texts.game_intro, texts.drawing, words.rules_input, words.rules_keys, texts.example}) {
    blocks.push_back(wrapped(text, width));
  }
  blocks.emplace_back(1);
  blocks.push_back(example_grid());
  blocks.emplace_back(1);
  blocks.push_back(wrapped(texts.winning, width));
  blocks.push_back(wrapped(texts.rotation, width));
  blocks.emplace_back(1);
  RulesBlock& picture = blocks.emplace_back();
  for (const std::string_view line : kShapePicture) picture.push_back(decode_utf8(line));
  return blocks;
}

bool is_empty_line(const RulesBlock& block) { return block.size() == 1 && block[0].empty(); }

}  // namespace

std::vector<std::u32string> rules_lines(Language language, int width) {
  std::vector<std::u32string> lines;
  for (RulesBlock& block : rules_blocks(language, width)) {
    for (std::u32string& line : block) lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::vector<std::u32string>> rules_pages(Language language, int width, int height) {
  const auto page_height = static_cast<std::size_t>(height);
  std::vector<std::vector<std::u32string>> pages(1);
  for (RulesBlock& block : rules_blocks(language, width)) {
    std::vector<std::u32string>* page = &pages.back();
    if (!page->empty() && page->size() + block.size() > page_height && block.size() <= page_height) {
      if (is_empty_line(block)) continue;
      page = &pages.emplace_back();
    }
    for (std::u32string& line : block) {
      if (page->size() == page_height) page = &pages.emplace_back();
      page->push_back(std::move(line));
    }
  }
  return pages;
}

}  // namespace kanji
