// Decoding, measuring and wrapping the screen's text.
#include "tui/screen_text.hpp"

#include <cstddef>
#include <cstdint>

namespace kanji {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// The length of the sequence that `lead` begins, and the bits it holds; 0
// for a byte that begins none.
struct Lead {
  int length;
  char32_t bits;
};

constexpr Lead lead_of(unsigned char lead) {
  if (lead < 0x80) return {1, lead};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, static_cast<char32_t>(lead & 0x1F)};
  if (lead >= 0xE0 && lead <= 0xEF) return {3, static_cast<char32_t>(lead & 0x0F)};
  if (lead >= 0xF0 && lead <= 0xF4) return {4, static_cast<char32_t>(lead & 0x07)};
  return {0, 0};
}

// The smallest code point that needs each length, so that overlong forms
// are refused.
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

std::u32string decode_utf8(std::string_view bytes) {
  std::u32string text;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const Lead lead = lead_of(static_cast<unsigned char>(bytes[i]));
    const auto length = static_cast<std::size_t>(lead.length);
    char32_t c = lead.bits;
    bool valid = lead.length != 0 && i + length <= bytes.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | static_cast<char32_t>(next & 0x3F);
    }
    valid = valid && c >= kSmallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    text += valid ? c : kReplacement;
    i += valid ? length : 1;
  }
  return text;
}

std::string encode_utf8(std::u32string_view text) {
  std::string bytes;
  for (const char32_t c : text) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
      continue;
    }
    const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    constexpr unsigned char kLeadBits[] = {0, 0, 0xC0, 0xE0, 0xF0};
    bytes += static_cast<char>(kLeadBits[length] | (c >> (6 * (length - 1))));
    for (int k = length - 2; k >= 0; --k) bytes += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
  }
  return bytes;
}

int display_width(char32_t c) {
  const bool wide = (c >= 0x1100 && c <= 0x115F) ||  // Hangul initial consonants
                    (c >= 0x2E80 && c <= 0x303E) ||  // CJK radicals, punctuation
                    (c >= 0x3041 && c <= 0x33FF) ||  // kana, CJK compatibility
                    (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
                    (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
                    (c >= 0xAC00 && c <= 0xD7A3) ||  // Hangul syllables
                    (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
                    (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
                    (c >= 0xFF00 && c <= 0xFF60) ||  // fullwidth forms
                    (c >= 0xFFE0 && c <= 0xFFE6) ||  // fullwidth signs
                    (c >= 0x20000 && c <= 0x3FFFD);  // supplementary ideographs
  return wide ? 2 : 1;
}

int display_width(std::u32string_view text) {
  int width = 0;
  for (const char32_t c : text) width += display_width(c);
  return width;
}

std::vector<std::u32string> wrap_to_width(std::u32string_view text, int width) {
  std::vector<std::u32string> lines;
  while (display_width(text) > width) {
    // The characters that fit, and the last place among them to cut at: a
    // space (dropped) or the end of a Japanese comma or full stop (kept).
    std::size_t fits = 0;
    int used = 0;
    std::size_t cut = 0;
    bool at_space = false;
    while (fits < text.size() && used + display_width(text[fits]) <= width) {
      used += display_width(text[fits]);
      if (text[fits] == U' ') {
        cut = fits;
        at_space = true;
      } else if (text[fits] == U'\u3001' || text[fits] == U'\u3002') {
        cut = fits + 1;
        at_space = false;
      }
      ++fits;
    }
    if (fits < text.size() && text[fits] == U' ') {
      cut = fits;
      at_space = true;
    }
    // A place in the first half of the line would leave it short: then the
    // line is cut where it is full, as Japanese allows anywhere.
    if (display_width(text.substr(0, cut)) * 2 < width) {
      cut = fits > 0 ? fits : 1;  // at least one character, wider than the whole width or not
      at_space = false;
    }
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(at_space ? cut + 1 : cut);
  }
  lines.emplace_back(text);
  return lines;
}

}  // namespace kanji
