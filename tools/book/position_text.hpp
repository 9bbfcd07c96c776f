// Positions and strokes as the builder writes them in its journal and its
// messages: the drawn segments as ten hexadecimal digits, read back from
// such text too, and a stroke in the game's notation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kanji::book_builder {

// The set as at least ten lower-case hexadecimal digits: "00000000ff".
std::string hex(std::uint64_t set);

// A set of segments written in hexadecimal digits only (either case, no
// "0x"), or nothing for any other text or a bit off the grid.
std::optional<std::uint64_t> parse_hex_set(std::string_view text);

// The segment's stroke as a player types it: "0 0 1 0".
std::string stroke_text(int segment);

}  // namespace kanji::book_builder
