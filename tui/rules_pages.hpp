// The rules as the full screen shows them: the rules screen's texts, its
// example grid and shape picture, wrapped to the window and cut into pages.
#pragma once

#include <string>
#include <vector>

#include "texts/rules_texts.hpp"

namespace kanji {

// The lines of the rules in `language` (Japanese as UTF-8), each text
// wrapped to `width` columns: the texts, the example grid with the stroke
// 1 1 2 1 after the example text, and the shape picture after the texts on
// winning. The rules screen's last text, which asks for Enter, is left out:
// the full screen says on each page which key goes on.
std::vector<std::u32string> rules_lines(Language language, int width);

// The lines in pages of `height` (> 0) lines each; always at least one page.
std::vector<std::vector<std::u32string>> rules_pages(Language language, int width, int height);

}  // namespace kanji
