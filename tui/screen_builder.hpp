// The screen that the game in progress asks for: the board with its strokes,
// the cursor and the win, the status and message lines, the keys; or the
// rules; or, in a window too small, one line asking for a larger one.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "texts/rules_texts.hpp"
#include "texts/words.hpp"
#include "tui/full_screen_game.hpp"
#include "tui/screen.hpp"

namespace kanji {

// The characters of the board. Player 1's strokes are heavy lines and
// Player 2's light ones, so that they differ without colour too.
struct Glyphs {
  char32_t dot;
  std::array<char32_t, 2> horizontal;  // by player
  std::array<char32_t, 2> vertical;
  char32_t cursor_horizontal;  // the cursor on a place with no stroke
  char32_t cursor_vertical;
  std::u32string_view spinner;  // the frames of the sign that the computer thinks
  // The analysis's marks in the middle of an undrawn place: the stroke
  // there wins, loses, or is not known yet, for the player to move.
  char32_t wins;
  char32_t loses;
  char32_t unknown;
};

// For a terminal that shows Unicode: box-drawing lines.
inline constexpr Glyphs kLineGlyphs{U'\u25CF',
                                    {U'\u2501', U'\u2500'},
                                    {U'\u2503', U'\u2502'},
                                    U'\u2504',
                                    U'\u2506',
                                    U"\u280B\u2819\u2839\u2838\u283C\u2834\u2826\u2827\u2807\u280F",
                                    U'+',
                                    U'-',
                                    U'?'};
// For any other terminal: ASCII.
inline constexpr Glyphs kAsciiGlyphs{U'*', {U'=', U'-'}, {U'#', U'|'}, U'.', U':', U"|/-\\", U'+', U'-', U'?'};

// A frame of the thinking sign lasts this long.
inline constexpr std::chrono::milliseconds kSpinnerFrame{100};

// The words and characters the screen is drawn in.
struct Look {
  Language language;
  const Words* words;
  const Glyphs* glyphs;
};

// What the analysis has proved of `position` (the drawn segments) so far,
// for the player to move there: the segments that win and those that lose.
// Every other undrawn stroke is not known yet, and so is every stroke when
// `position` is not the board's.
struct ProvedValues {
  std::uint64_t position = 0;
  std::uint64_t wins = 0;
  std::uint64_t losses = 0;
};

// How many pages the rules take in a window of `rows` x `columns`.
int rules_page_count(Language language, int rows, int columns);

// The whole screen for a window of `rows` x `columns`. `thinking` is how
// long the computer has thought so far, while it thinks; `values` are shown
// while the game's analysis is on.
Screen build_screen(const FullScreenGame& game, const Look& look, int rows, int columns,
                    std::optional<std::chrono::nanoseconds> thinking, const ProvedValues& values = {});

}  // namespace kanji
