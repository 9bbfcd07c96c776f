// Text as the screen holds it: UTF-8 decoded to code points, the columns
// each takes on a terminal, and wrapping to a width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kanji {

// The code points of UTF-8 `bytes`; a byte that begins no valid sequence
// becomes U+FFFD. The game's own texts are valid UTF-8.
std::u32string decode_utf8(std::string_view bytes);

// The UTF-8 bytes of `text`, which holds code points only.
std::string encode_utf8(std::u32string_view text);

// The digit `value` (0 to 9) as a character.
constexpr char32_t digit_character(int value) { return U'0' + static_cast<char32_t>(value); }

// Columns that `c` takes on a terminal: 2 for the wide and fullwidth
// characters of East Asian scripts (kana, kanji, fullwidth forms and CJK
// punctuation), 1 for the rest. The game shows no combining characters.
int display_width(char32_t c);
int display_width(std::u32string_view text);

// `text` cut into lines of at most `width` (> 0) columns: at the last space
// that fits (the space dropped) or after the last Japanese comma or full
// stop that fits, unless that would leave the line less than half full;
// otherwise after the last character that fits, as Japanese may be cut
// anywhere. An empty text is one empty line.
std::vector<std::u32string> wrap_to_width(std::u32string_view text, int width);

}  // namespace kanji
