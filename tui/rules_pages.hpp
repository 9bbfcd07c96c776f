// The rules as the full screen shows them: the rules screen's texts on the
// game and its shapes, this screen's own words on drawing and its keys, the
// example grid and the shape picture, wrapped to the window and cut into
// pages that never split a figure.
#pragma once

#include <string>
#include <vector>

#include "texts/rules_texts.hpp"

namespace kanji {

// The lines of the rules in `language` (Japanese as UTF-8), each text
// wrapped to `width` columns: the rules screen's heading and the game, then
// how this screen takes a stroke and its keys (not the dialogue's input of
// numbers and Enter), the example with its grid (the stroke 1 1 2 1), the
// texts on winning and the shape picture. The rules screen's last text,
// which asks for Enter, is left out: the full screen says on each page
// which key goes on.
std::vector<std::u32string> rules_lines(Language language, int width);

// The same lines in pages of `height` (> 0) lines each; always at least one
// page. A figure, or a wrapped text, that would not fit in what is left of
// a page starts the next one (unless it is taller than a page), and an
// empty line does not open a page.
std::vector<std::vector<std::u32string>> rules_pages(Language language, int width, int height);

}  // namespace kanji
