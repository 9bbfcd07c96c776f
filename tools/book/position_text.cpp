// Positions as hexadecimal text, written and read, and strokes in the notation.
#include "tools/book/position_text.hpp"

#include <charconv>
#include <cstdio>

#include "core/notation.hpp"
#include "engine/segments.hpp"

namespace kanji::book_builder {

std::string hex(std::uint64_t set) {
  char text[32];
  // The number is padded to ten digits, and a larger one takes more: 0xff gives "00000000ff".
  std::snprintf(text, sizeof text, "%010llx", static_cast<unsigned long long>(set));
  return text;
}

std::optional<std::uint64_t> parse_hex_set(std::string_view text) {
  std::uint64_t set = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, set, 16);
  // The stop must reach the end, so "0x1f" is turned down: it parses "0" and stops at 'x'. A value
  // too large for 64 bits gives an error from from_chars.
  if (text.empty() || error != std::errc() || stop != end || (set & ~kAllSegments) != 0) return std::nullopt;
  return set;
}

std::string stroke_text(int segment) { return move_text(segment_move(segment)); }

}  // namespace kanji::book_builder
