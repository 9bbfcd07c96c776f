// Follows a transcript line by line through the states of the game's dialogue.
#include "dialogue_check.hpp"

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

#include "console/texts.hpp"
#include "texts/rules_texts.hpp"

namespace kanji::fuzz {

namespace {

// The grid as the transcript shows it: one bit per board cell, set for every
// segment drawn. Cells are 125 x1 + 25 y1 + 5 x2 + y2 of the segment with its
// smaller end first.
using Drawn = std::bitset<625>;

constexpr std::size_t horizontal_cell(int x, int y) { return static_cast<std::size_t>(130 * x + 26 * y + 5); }
constexpr std::size_t vertical_cell(int x, int y) { return static_cast<std::size_t>(130 * x + 26 * y + 1); }

constexpr std::string_view kGridHeader = "  0   1   2   3   4";
constexpr std::size_t kDotLineBytes = 19;
constexpr std::size_t kGapLineBytes = 22;
constexpr int kMaxContinueAnswers = 10;

// The eight winning shapes as cell offsets from the base 130 ox + 26 oy of
// the 3 x 3-dot window with top-left dot (ox, oy); 0 ends a shorter list.
constexpr std::array<std::array<int, 6>, 8> kShapeOffsets = {{
    {27, 57, 131, 157, 187, 287},   // 山 upright
    {1, 5, 27, 31, 57, 161},        // 山, bar on the left
    {1, 5, 131, 135, 157, 261},     // 山 upside down
    {31, 135, 161, 187, 261, 287},  // 山, bar on the right
    {5, 131, 135, 157, 161, 0},     // 下 upright
    {31, 157, 161, 261, 287, 0},    // 下, bar on the right
    {31, 57, 131, 157, 187, 0},     // 下 upside down
    {1, 27, 31, 131, 161, 0},       // 下, bar on the left
}};

// The shape picture of the rules screen, trailing spaces included.
constexpr std::array<std::string_view, 10> kShapePicture = {
    "  0   1   2   3   4      0   1   2   3   4       0   1   2   3   4",
    "0 *   *   *   *   *    0 *   *   *   *   *     0 *   *   *   *   *",
    "",
    "1 *   *   *   *   *    1 *   *---*---*   *     1 *   *   *   *   *",
    "          |                      |                                ",
    "2 *   *   *   *   *    2 *   *   *---*   *     2 *   *   *   *---*",
    "      |   |   |                  |                               |",
    "3 *   *---*---*   *    3 *   *   *   *   *     3 *   *   *---*---*",
    "                                                                 |",
    "4 *   *   *   *   *    4 *   *   *   *   *     4 *   *   *   *---*",
};

struct Fault {
  std::string what;
};

struct Transcript {
  std::vector<std::string_view> lines;
  std::size_t next;
};

bool at_end(const Transcript& t) { return t.next == t.lines.size(); }

// Reports a fault at the line with index `at` (the cursor's line by default).
[[noreturn]] void fail_at(const Transcript& t, std::size_t at, std::string_view what) {
  std::string message = "line " + std::to_string(at + 1) + ": " + std::string(what);
  if (at < t.lines.size()) message += " (the line is \"" + std::string(t.lines[at]) + "\")";
  throw Fault{message};
}

[[noreturn]] void fail(const Transcript& t, std::string_view what) { fail_at(t, t.next, what); }

// The line at the cursor, which must be there; the cursor stays.
std::string_view peek(const Transcript& t, std::string_view what) {
  if (at_end(t)) fail(t, "output ends where " + std::string(what) + " should follow");
  return t.lines[t.next];
}

void expect(Transcript& t, std::string_view line, std::string_view what) {
  if (at_end(t) || t.lines[t.next] != line) fail(t, "expected " + std::string(what));
  ++t.next;
}

bool next_is(const Transcript& t, std::string_view line) { return !at_end(t) && t.lines[t.next] == line; }

// Reads one four-character cell of a grid line: `drawn` or `absent`.
bool read_piece(Transcript& t, std::string_view line, std::size_t at, std::string_view drawn, std::string_view absent) {
  const std::string_view piece = line.substr(at, drawn.size());
  if (piece == drawn) return true;
  if (piece != absent) fail(t, "a grid line holds a piece the grid never draws");
  return false;
}

// The ten lines of one grid: header, then dot lines of 19 bytes and gap
// lines of 22 bytes built only from the grid's pieces.
Drawn read_grid(Transcript& t) {
  expect(t, kGridHeader, "the grid header");
  Drawn drawn;
  for (int y = 0; y < 5; ++y) {
    const std::string_view dots = peek(t, "a dot line");
    if (dots.size() != kDotLineBytes || dots[0] != static_cast<char>('0' + y) || dots[1] != ' ' || dots[18] != '*') {
      fail(t, "a dot line is not 19 bytes of row number, space, pieces and the last dot");
    }
    for (int x = 0; x < 4; ++x) {
      if (read_piece(t, dots, 2 + 4 * static_cast<std::size_t>(x), "*---", "*   ")) drawn.set(horizontal_cell(x, y));
    }
    ++t.next;
    if (y == 4) break;
    const std::string_view gap = peek(t, "a gap line");
    if (gap.size() != kGapLineBytes || gap.substr(0, 2) != "  ") fail(t, "a gap line is not 22 bytes");
    for (int x = 0; x < 5; ++x) {
      if (read_piece(t, gap, 2 + 4 * static_cast<std::size_t>(x), "|   ", "    ")) drawn.set(vertical_cell(x, y));
    }
    ++t.next;
  }
  return drawn;
}

bool has_kanji(const Drawn& drawn) {
  for (int ox = 0; ox < 3; ++ox) {
    for (int oy = 0; oy < 3; ++oy) {
      const int base = 130 * ox + 26 * oy;
      for (const auto& shape : kShapeOffsets) {
        bool complete = true;
        for (const int offset : shape) {
          if (offset != 0 && !drawn.test(static_cast<std::size_t>(base + offset))) complete = false;
        }
        if (complete) return true;
      }
    }
  }
  return false;
}

void check_rules_screen(Transcript& t) {
  for (const std::string_view text :
       {kRulesHeading, kRulesGameIntro, kRulesDrawing, kRulesInputOrder, kRulesInputSeparator, kRulesExample}) {
    expect(t, text, "a text of the rules screen");
  }
  expect(t, "", "the empty line before the example grid");
  Drawn example;
  example.set(horizontal_cell(1, 1));
  const std::size_t grid_at = t.next;
  if (read_grid(t) != example) fail_at(t, grid_at, "the example grid does not show exactly the stroke 1 1 2 1");
  expect(t, "", "the empty line after the example grid");
  expect(t, kRulesWinning, "the rules text on winning");
  expect(t, kRulesRotation, "the rules text on turned shapes");
  expect(t, "", "the empty line before the shape picture");
  for (const std::string_view line : kShapePicture) expect(t, line, "a line of the shape picture");
  expect(t, "", "the empty line after the shape picture");
  expect(t, kRulesStart, "the line that asks for Enter");
}

std::string_view prompt_of(int player) { return player == 1 ? kPlayer1Prompt : kPlayer2Prompt; }

// The opening of a pass: empty line, the grid as recorded, empty line, prompt.
void expect_pass(Transcript& t, const Drawn& recorded, int player) {
  expect(t, "", "the empty line that opens a pass");
  const std::size_t grid_at = t.next;
  if (read_grid(t) != recorded) fail_at(t, grid_at, "the grid does not show the strokes recorded so far");
  expect(t, "", "the empty line after the grid");
  expect(t, prompt_of(player), player == 1 ? "Player 1's prompt" : "Player 2's prompt");
}

void check_dialogue(Transcript& t) {
  check_rules_screen(t);
  Drawn recorded;
  int player = 1;
  expect_pass(t, recorded, player);
  for (;;) {
    // Standard input may end while a stroke is read: the game then ends.
    if (at_end(t)) return;
    expect(t, "", "the empty line after the stroke is read");
    if (next_is(t, kOutOfRangeMessage) || next_is(t, kAlreadyEnteredMessage)) {
      ++t.next;
      expect_pass(t, recorded, player);
      continue;
    }
    // A recorded stroke: the next grid holds it and nothing else new.
    const std::size_t grid_at = t.next;
    const Drawn after = read_grid(t);
    if ((after & recorded) != recorded || (after ^ recorded).count() != 1) {
      fail_at(t, grid_at, "the grid after a stroke does not add exactly one segment");
    }
    recorded = after;
    expect(t, "", "the empty line after the grid");
    if (!has_kanji(recorded)) {
      player = 3 - player;
      expect(t, prompt_of(player), "the other player's prompt after a stroke that completes nothing");
      continue;
    }
    expect(t, player == 1 ? kPlayer1Wins : kPlayer2Wins, "the win of the player who drew the completing stroke");
    expect(t, "", "the empty line after the winner's line");
    expect(t, kContinueQuestion, "the continue question");
    int refused = 0;
    while (next_is(t, kEnterAgain)) {
      ++t.next;
      if (++refused > kMaxContinueAnswers) fail(t, "more than ten refused answers to one question");
    }
    // After n, or the tenth refusal, the game ends and writes nothing more.
    if (at_end(t)) return;
    if (refused == kMaxContinueAnswers) fail(t, "output goes on after the tenth refused answer");
    recorded.reset();
    player = 1;
    expect_pass(t, recorded, player);
  }
}

}  // namespace

std::optional<std::string> find_dialogue_fault(std::string_view output) {
  if (output.empty() || output.back() != '\n') return "the output does not end with a newline";
  Transcript t{{}, 0};
  for (std::size_t start = 0; start < output.size();) {
    const std::size_t end = output.find('\n', start);
    t.lines.push_back(output.substr(start, end - start));
    start = end + 1;
  }
  try {
    check_dialogue(t);
  } catch (const Fault& fault) {
    return fault.what;
  }
  return std::nullopt;
}

}  // namespace kanji::fuzz
