// The full screen's input: the command of every key, the cursor's moves over
// the places, and which stroke a click on the board means.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/board_layout.hpp"
#include "tui/cursor.hpp"
#include "tui/keys.hpp"

namespace kanji {
namespace {

using Kind = Command::Kind;

// Also builds control codes such as DEL, Escape, Ctrl-D, 0 and 0xFFFF as character keys, which
// command_for sorts into commands of their own.
Key letter(char32_t c) { return Key{Key::Kind::character, c}; }

// The typing flag only changes what space and Enter mean: they draw when false and separate typed
// numbers when true. q, End and Backspace keep their commands either way. Upper-case letters map
// like lower-case ones, and a character key 0 gives no command at all.
TEST(Keys, EachKeyHasItsCommand) {
  const struct {
    const char* about;
    Key key;
    bool typing;
    Kind kind;
  } cases[] = {
      {"arrow up", Key{Key::Kind::up}, false, Kind::move_cursor},
      {"h", letter(U'h'), false, Kind::move_cursor},
      {"L in upper case", letter(U'L'), false, Kind::move_cursor},
      {"space draws", letter(U' '), false, Kind::draw},
      {"Enter draws", Key{Key::Kind::enter}, false, Kind::draw},
      {"space between typed numbers", letter(U' '), true, Kind::separator},
      {"Enter between typed numbers", Key{Key::Kind::enter}, true, Kind::separator},
      {"a digit", letter(U'7'), false, Kind::digit},
      {"Backspace", Key{Key::Kind::backspace}, true, Kind::erase},
      {"DEL, as many terminals send Backspace", letter(0x7F), true, Kind::erase},
      {"Escape", letter(0x1B), true, Kind::clear},
      {"u", letter(U'u'), false, Kind::undo},
      {"N in upper case", letter(U'N'), false, Kind::new_game},
      {"?", letter(U'?'), false, Kind::rules},
      {"a", letter(U'a'), false, Kind::analysis},
      {"V in upper case", letter(U'V'), false, Kind::review},
      {"Home", Key{Key::Kind::home}, false, Kind::to_start},
      {"End", Key{Key::Kind::end}, true, Kind::to_end},
      {"q", letter(U'q'), false, Kind::quit},
      {"q while typing", letter(U'q'), true, Kind::quit},
      {"Ctrl-D", letter(0x04), false, Kind::quit},
      {"a click", Key{Key::Kind::click, 0, {5, 9}}, false, Kind::click},
      {"a resize", Key{Key::Kind::resize}, false, Kind::redraw},
      {"another letter", letter(U'x'), false, Kind::other},
      {"a function key", letter(0xFFFF), false, Kind::other},
      {"no key (a mouse button let go)", letter(0), false, Kind::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    EXPECT_EQ(command_for(c.key, c.typing).kind, c.kind);
  }
}

// Besides its kind, the command carries a payload. h, j, k, l and the arrows give a direction.
// Each digit key gives its value 0 to 9. A click's screen point is passed through unchanged.
TEST(Keys, DirectionsDigitsAndClicksCarryTheirValue) {
  const struct {
    Key key;
    Direction direction;
  } moves[] = {{letter(U'h'), Direction::left},         {letter(U'j'), Direction::down},
               {letter(U'k'), Direction::up},           {letter(U'l'), Direction::right},
               {Key{Key::Kind::left}, Direction::left}, {Key{Key::Kind::right}, Direction::right},
               {Key{Key::Kind::up}, Direction::up},     {Key{Key::Kind::down}, Direction::down}};
  for (const auto& m : moves) EXPECT_EQ(command_for(m.key, false).direction, m.direction);
  for (int digit = 0; digit <= 9; ++digit) {
    EXPECT_EQ(command_for(letter(static_cast<char32_t>(U'0' + digit)), true).digit, digit);
  }
  EXPECT_EQ(command_for(Key{Key::Kind::click, 0, {5, 9}}, false).point, (ScreenPoint{5, 9}));
}

// The keys that reach the game from a stream that holds the rest of an
// unread mouse report: `U` stands for the unread report, `<` for Left.
std::u32string kept_keys(const std::u32string& stream) {
  // The tail's state lasts across keys, so holds decides each key by what came before it. An
  // unread report swallows the digits, ';' and the closing 'M' or 'm'. Any other key, such as q or
  // Left, ends the tail and is kept. A second unread report starts a new tail, as "U1MU2M3" keeps
  // only "3".
  ReportTail tail;
  std::u32string kept;
  for (const char32_t c : stream) {
    const Key key = c == U'U' ? Key{Key::Kind::unread_report} : c == U'<' ? Key{Key::Kind::left} : letter(c);
    if (!tail.holds(key)) kept += c;
  }
  return kept;
}

TEST(Keys, TheRestOfAnUnreadMouseReportIsNoKey) {
  const struct {
    std::u32string stream;
    std::u32string kept;
  } cases[] = {
      {U"1121", U"1121"},  {U"U111;5M1121", U"1121"}, {U"U;12;5m0", U"0"}, {U"UM", U""},
      {U"U12q34", U"q34"}, {U"U12<34", U"<34"},       {U"U1MU2M3", U"3"},
  };
  for (const auto& c : cases) EXPECT_EQ(kept_keys(c.stream), c.kept);
  // The marker key for an unread report is itself no command.
  EXPECT_EQ(command_for(Key{Key::Kind::unread_report}, false).kind, Kind::none);
}

// The default start is the stroke a new Cursor stands on, as the first check below confirms.
Move after(const std::vector<Direction>& moves, const Move& start = {1, 2, 2, 2}) {
  Cursor cursor;
  cursor.place_on(start);
  for (const Direction direction : moves) cursor.move(direction);
  return cursor.stroke();
}

// A Move is {x1, y1, x2, y2}. Down or up from a horizontal stroke goes to the vertical at its
// right end, and a second step in the same direction reaches the next horizontal row. Down then up
// returns to where it began. At every edge, a move that would leave the board keeps the cursor
// where it is.
TEST(Cursor, MovesOverThePlaces) {
  using D = Direction;
  EXPECT_EQ(Cursor().stroke(), (Move{1, 2, 2, 2}));
  const struct {
    const char* about;
    Move start;
    std::vector<Direction> moves;
    Move end;
  } cases[] = {
      {"right: the next horizontal stroke", {1, 2, 2, 2}, {D::right}, {2, 2, 3, 2}},
      {"left twice", {2, 2, 3, 2}, {D::left, D::left}, {0, 2, 1, 2}},
      {"down: the vertical at the stroke's right end", {1, 2, 2, 2}, {D::down}, {2, 2, 2, 3}},
      {"up: the vertical at its right end above", {1, 2, 2, 2}, {D::up}, {2, 1, 2, 2}},
      {"down twice: the horizontal stroke below", {1, 2, 2, 2}, {D::down, D::down}, {1, 3, 2, 3}},
      {"down and up come back", {1, 2, 2, 2}, {D::down, D::up}, {1, 2, 2, 2}},
      {"from a vertical, down: a horizontal next to it", {0, 1, 0, 2}, {D::down}, {0, 2, 1, 2}},
      {"and down again: the vertical below the first", {0, 1, 0, 2}, {D::down, D::down}, {0, 2, 0, 3}},
      {"right along the verticals", {0, 1, 0, 2}, {D::right, D::right}, {2, 1, 2, 2}},
      {"stays at the left edge", {0, 2, 1, 2}, {D::left}, {0, 2, 1, 2}},
      {"stays at the right edge", {4, 1, 4, 2}, {D::right}, {4, 1, 4, 2}},
      {"stays at the top", {0, 0, 1, 0}, {D::up}, {0, 0, 1, 0}},
      {"stays at the bottom", {3, 4, 4, 4}, {D::down}, {3, 4, 4, 4}},
      {"down the right edge and back", {4, 0, 4, 1}, {D::down, D::down, D::up, D::up}, {4, 0, 4, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    EXPECT_EQ(after(c.moves, c.start), c.end);
  }
}

// A horizontal row has 4 strokes and a vertical row has 5, so the 9 alternating rows give 5 × 4 +
// 4 × 5 = 40 strokes. On a horizontal row the fifth read repeats the fourth, because the move
// right is refused at the edge. Comparing with the last stroke seen drops that repeat. The four
// moves left always reach the left edge first.
TEST(Cursor, ReachesEveryStroke) {
  // A walk down every lattice row, first to the left edge, then right.
  std::vector<Move> seen;
  Cursor cursor;
  cursor.place_on({0, 0, 1, 0});
  for (int row = 0; row < 9; ++row) {
    for (int i = 0; i < 4; ++i) cursor.move(Direction::left);
    for (int i = 0; i < 5; ++i) {
      const Move stroke = cursor.stroke();
      if (seen.empty() || !(seen.back() == stroke)) seen.push_back(stroke);
      cursor.move(Direction::right);
    }
    cursor.move(Direction::down);
  }
  ASSERT_EQ(seen.size(), 40u);
  for (const Move& stroke : seen) EXPECT_TRUE(validate_move(stroke));
}

// A ScreenPoint is {row, column}. Cells between two dots on a row belong to the horizontal stroke
// there. A vertical stroke also takes one column on either side of its line, including the column
// left of the left edge. Dots, the inside of squares, and points off the board or in the panel
// give no stroke.
TEST(BoardLayout, AClickMeansTheStrokeWhosePlaceItHits) {
  // Dots stand every kUnitColumns columns from column kBoardLeft and every
  // kUnitRows rows from row kBoardTop.
  const struct {
    const char* about;
    ScreenPoint point;
    std::optional<Move> stroke;
  } cases[] = {
      {"just right of dot (0, 0)", {kBoardTop, kBoardLeft + 1}, Move{0, 0, 1, 0}},
      {"just left of dot (1, 0)", {kBoardTop, kBoardLeft + kUnitColumns - 1}, Move{0, 0, 1, 0}},
      {"middle of 3 4 - 4 4", {kBoardTop + 4 * kUnitRows, kBoardLeft + 3 * kUnitColumns + 4}, Move{3, 4, 4, 4}},
      {"on the line below (2, 1)", {kBoardTop + kUnitRows + 2, kBoardLeft + 2 * kUnitColumns}, Move{2, 1, 2, 2}},
      {"a column left of it", {kBoardTop + kUnitRows + 1, kBoardLeft + 2 * kUnitColumns - 1}, Move{2, 1, 2, 2}},
      {"a column right of it", {kBoardTop + kUnitRows + 3, kBoardLeft + 2 * kUnitColumns + 1}, Move{2, 1, 2, 2}},
      {"left of the left edge's line", {kBoardTop + 1, kBoardLeft - 1}, Move{0, 0, 0, 1}},
      {"right of the right edge's line", {kBoardTop + 15, kBoardLeft + 33}, Move{4, 3, 4, 4}},
      {"on a dot", {kBoardTop + kUnitRows, kBoardLeft + kUnitColumns}, std::nullopt},
      {"inside a square", {kBoardTop + 2, kBoardLeft + 4}, std::nullopt},
      {"two columns off a vertical", {kBoardTop + 2, kBoardLeft + 2}, std::nullopt},
      {"left of dot (0, 2)", {kBoardTop + 2 * kUnitRows, kBoardLeft - 1}, std::nullopt},
      {"right of dot (4, 2)", {kBoardTop + 2 * kUnitRows, kBoardLeft + 33}, std::nullopt},
      {"the coordinates above", {kBoardTop - 1, kBoardLeft + 1}, std::nullopt},
      {"below the board", {kBoardTop + 17, kBoardLeft}, std::nullopt},
      {"the keys beside it", {kBoardTop, kPanelLeft}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    const std::optional<Move> stroke = stroke_at(c.point);
    // Presence is asserted first, so the value is compared only when both sides hold one.
    ASSERT_EQ(stroke.has_value(), c.stroke.has_value());
    if (stroke) {
      EXPECT_EQ(*stroke, *c.stroke);
    }
  }
}

// For each stroke, stroke_cells lists the cells strictly between its two dots: kUnitColumns - 1
// for a horizontal stroke, kUnitRows - 1 for a vertical one. A click on any of those cells must
// give that stroke back.
TEST(BoardLayout, EveryStrokeCellIsClickedBackAsItsStroke) {
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      for (const Move stroke : {Move{x, y, x + 1, y}, Move{x, y, x, y + 1}}) {
        // A stroke from the last column or row would end past the grid, so validate_move refuses
        // it and it is skipped.
        if (!validate_move(stroke)) continue;
        const StrokeCells cells = stroke_cells(stroke);
        EXPECT_EQ(cells.count, stroke.y1 == stroke.y2 ? kUnitColumns - 1 : kUnitRows - 1);
        for (int i = 0; i < cells.count; ++i) {
          const std::optional<Move> clicked = stroke_at(cells.cells[static_cast<std::size_t>(i)]);
          ASSERT_TRUE(clicked.has_value());
          EXPECT_EQ(*clicked, stroke);
        }
      }
    }
  }
}

// The frame is centred with its spare space rounded down. With 24 × 80 as the smallest accepted
// window, a 31 × 101 window has 7 spare rows and 21 spare columns. Halving and rounding down gives
// the origin {3, 10}. A window one row or one column smaller gives no origin.
TEST(BoardLayout, TheFrameIsCentredInAWindowLargeEnough) {
  EXPECT_EQ(frame_origin(24, 80), (ScreenPoint{0, 0}));
  EXPECT_EQ(frame_origin(31, 101), (ScreenPoint{3, 10}));
  EXPECT_FALSE(frame_origin(23, 80).has_value());
  EXPECT_FALSE(frame_origin(24, 79).has_value());
}

}  // namespace
}  // namespace kanji
