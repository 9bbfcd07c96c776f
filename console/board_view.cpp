// Draws the segment board as ten lines of ASCII text.
#include "console/board_view.hpp"

#include <array>
#include <string_view>

#include "core/geometry.hpp"
#include "core/segment_board.hpp"
#include "io/line_output.hpp"

namespace kanji {

namespace {

// The column digits sit at offsets 2, 6, 10 and so on, right above the dots, because every dot
// line starts with a row digit and a space.
constexpr std::string_view kHeaderLine = "  0   1   2   3   4";
constexpr std::string_view kDotWithStroke = "*---";
constexpr std::string_view kDotAlone = "*   ";
constexpr std::string_view kLastDot = "*";
constexpr std::string_view kGapLineOpening = "  ";
constexpr std::string_view kBarBelowDot = "|   ";
constexpr std::string_view kNothingBelowDot = "    ";

// Longest line: the gap line, two spaces and five four-character cells.
constexpr std::size_t kLongestLine = kGapLineOpening.size() + kGridSize * kBarBelowDot.size();

// A line is put together in a fixed buffer, so drawing never allocates.
struct LineBuffer {
  // append does not check the length, so no line may be longer than kLongestLine.
  std::array<char, kLongestLine> bytes;
  std::size_t length;
};

void append(LineBuffer& line, std::string_view piece) {
  for (const char c : piece) line.bytes[line.length++] = c;
}

std::string_view text_of(const LineBuffer& line) { return {line.bytes.data(), line.length}; }

// The row digit '0' + y holds for single-digit rows. Each of the first kGridSize - 1 dots is
// followed by a dash run when the segment to its right is drawn, e.g. "0 *---*   *   *   *" with
// only the first one drawn.
void write_dot_line(std::int32_t y) {
  LineBuffer line{{}, 0};
  const char row_number[] = {static_cast<char>('0' + y), ' '};
  append(line, {row_number, sizeof row_number});
  for (std::int32_t x = 0; x + 1 < kGridSize; ++x) {
    append(line, cell_drawn(segment_board, horizontal_cell(x, y)) ? kDotWithStroke : kDotAlone);
  }
  append(line, kLastDot);
  write_line(text_of(line));
}

// A bar sits under each dot whose vertical segment from row y is drawn; trailing spaces are kept,
// so every gap line has the same length.
void write_gap_line(std::int32_t y) {
  LineBuffer line{{}, 0};
  append(line, kGapLineOpening);
  for (std::int32_t x = 0; x < kGridSize; ++x) {
    append(line, cell_drawn(segment_board, vertical_cell(x, y)) ? kBarBelowDot : kNothingBelowDot);
  }
  write_line(text_of(line));
}

}  // namespace

void draw_board() {
  write_line(kHeaderLine);
  for (std::int32_t y = 0; y < kGridSize; ++y) {
    write_dot_line(y);
    // No gap line after the last row: the header, five dot lines and four gap lines make ten.
    if (y + 1 < kGridSize) write_gap_line(y);
  }
}

void draw_board_between_empty_lines() {
  write_line("");
  draw_board();
  write_line("");
}

}  // namespace kanji
