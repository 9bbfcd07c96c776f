// The screen the full-screen game asks for: the board's cells with their
// players, the cursor, the last stroke and the win; the status, message and
// typed lines; the rules' pages; and the text underneath (UTF-8, widths,
// wrapping).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_text.hpp"
#include "tui/rules_pages.hpp"
#include "tui/screen_builder.hpp"
#include "tui/screen_text.hpp"

namespace kanji {
namespace {

// Each look pairs a language with a word table and a glyph set. The English one draws in ASCII,
// which is why the expected rows below use *, =, #, - and |.
const Look kEnglishAscii{Language::english, &kEnglishWords, &kAsciiGlyphs};
const Look kJapaneseLines{Language::japanese, &kJapaneseWords, &kLineGlyphs};

// The row as UTF-8, trailing spaces dropped.
std::string row(const Screen& screen, int r) { return encode_utf8(screen.row_text(r)); }

// The board's part of a row: the columns left of the keys beside it.
std::string board_row(const Screen& screen, int r) {
  // row() has already dropped the trailing spaces, so the text may be shorter than kPanelLeft. A
  // row of only spaces gives npos from find_last_not_of, and npos + 1 wraps to 0, leaving an empty
  // string.
  std::string text = row(screen, r).substr(0, kPanelLeft);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The computer plays the players that `computer` holds, at `level`.
Seats seats_of(std::array<bool, 2> computer, Level level = Level::hard, std::chrono::nanoseconds think = {},
               std::uint64_t nodes = 0) {
  // A zero think time and zero nodes are the defaults. Only the level, and where a case needs them
  // the time and the node count, vary across the tests.
  return Seats::with_computer(computer, ComputerSettings{level, think, nodes, 0});
}

void type(FullScreenGame& game, const std::string& numbers) {
  // Each character becomes one digit command, e.g. '2' - '0' = 2. Four digits complete a stroke,
  // written x1 y1 x2 y2, as "1121" drawing between dots (1,1) and (2,1) shows.
  for (const char c : numbers) game.apply({Command::Kind::digit, Direction::up, c - '0'}, ScreenPoint{0, 0}, 1);
}

TEST(ScreenBuilder, StrokesShowWhoDrewThemAndTheLastIsBold) {
  FullScreenGame game(Seats::two_people());
  // The players alternate: Player 1 draws 1 1 2 1, Player 2 draws 1 1 1 2, then Player 1 draws 0 0
  // 0 1.
  type(game, "1121");
  type(game, "1112");
  type(game, "0001");
  const Screen screen = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt);
  // Dots every 8 columns from column 4 and every 4 rows from row 3, the
  // coordinates above and to the left; Player 1's lines = and #, Player 2's - and |.
  const std::vector<std::string> expected = {
      "    0       1       2       3       4",
      " 0  *       *       *       *       *",
      "    #",
      "    #",
      "    #",
      " 1  *       *=======*       *       *",
      "            |",
      "            |",
      "            |",
      " 2  *       *       *       *       *",
  };
  // kBoardTop - 1 is the row of column numbers above the board, so expected[0] is the header and
  // expected[1] is dot row 0.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(board_row(screen, kBoardTop - 1 + static_cast<int>(i)), expected[i]) << "row " << i;
  }
  // Below dot row 2 nothing has been drawn, so from there to the typed line only dots, coordinates
  // and spaces may appear.
  for (int r = kBoardTop + 2 * kUnitRows + 1; r < kTypedRow; ++r) {
    EXPECT_EQ(board_row(screen, r).find_first_not_of(" *01234"), std::string::npos) << "row " << r;
  }
  // The cells strictly between dot (1,1) and dot (2,1) hold 1 1 2 1. It is not the last stroke, so
  // it carries neither bold nor reverse.
  const ScreenPoint horizontal = dot_point(1, 1);
  for (int c = 1; c < kUnitColumns; ++c) {
    const Cell& cell = screen.at(horizontal.row, horizontal.column + c);
    EXPECT_EQ(cell.ink, Ink::player_one);
    EXPECT_EQ(cell.marks, 0);
  }
  // 1 1 1 2 starts at the same dot but runs downward, so the rows below dot (1,1) are checked.
  const ScreenPoint vertical = dot_point(1, 1);
  for (int r = 1; r < kUnitRows; ++r) {
    const Cell& cell = screen.at(vertical.row + r, vertical.column);
    EXPECT_EQ(cell.ink, Ink::player_two);
    EXPECT_EQ(cell.marks, 0);
  }
  // The last stroke, 0 0 0 1, is bold, and the cursor stands on it.
  const ScreenPoint last = dot_point(0, 0);
  // The cursor rests on the last stroke, so those cells carry bold for the last stroke and reverse
  // for the cursor together.
  for (int r = 1; r < kUnitRows; ++r) EXPECT_EQ(screen.at(last.row + r, last.column).marks, kBold | kReverse);
  EXPECT_EQ(row(screen, kStatusRow), "Player 2 to move");
  EXPECT_EQ(row(screen, kMessageRow), "Player 1 drew 0 0 0 1");
}

TEST(ScreenBuilder, TheCursorOnAnEmptyPlaceShowsTheMover) {
  FullScreenGame game(Seats::two_people());
  const Screen screen = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt);
  // With nothing drawn, the cursor starts on the place 1 2 2 2, shown dotted in Player 1's ink
  // because Player 1 is to move.
  EXPECT_EQ(board_row(screen, kBoardTop + 2 * kUnitRows), " 2  *       *.......*       *       *");
  const ScreenPoint from = dot_point(1, 2);
  // Three columns to the right of the dot is inside the place, where the cursor's reverse lies.
  EXPECT_EQ(screen.at(from.row, from.column + 3).marks, kReverse);
  EXPECT_EQ(screen.at(from.row, from.column + 3).ink, Ink::player_one);
  EXPECT_EQ(screen.at(from.row, from.column).marks, 0) << "the dots are not the cursor";
}

TEST(ScreenBuilder, AWinHighlightsTheKanjiAndOffersANewGame) {
  FullScreenGame game(Seats::two_people());
  // 下 upright at the top left by Player 1; Player 2's 4 3 4 4 lies apart.
  for (const char* numbers : {"0010", "4344", "1020", "0414", "1011", "3444", "1112", "0001", "1121"}) {
    type(game, numbers);
  }
  // The checks below all depend on the game having ended, so a failure here stops the test.
  ASSERT_TRUE(game.match().over());
  const Screen screen = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt);
  EXPECT_EQ(row(screen, kStatusRow), "Player 1 wins");
  EXPECT_EQ(row(screen, kMessageRow), "n: new game   q: quit");
  // The strokes of 下 as Move{x1, y1, x2, y2}, the same five that Player 1 drew.
  const Move kanji[] = {{0, 0, 1, 0}, {1, 0, 2, 0}, {1, 0, 1, 1}, {1, 1, 1, 2}, {1, 1, 2, 1}};
  for (const Move& stroke : kanji) {
    const StrokeCells cells = stroke_cells(stroke);
    // Every cell of each winning stroke's place, and the dot at its far end, must be in reverse.
    for (int i = 0; i < cells.count; ++i) {
      EXPECT_NE(screen.at(cells.cells[static_cast<std::size_t>(i)].row, cells.cells[static_cast<std::size_t>(i)].column)
                        .marks &
                    kReverse,
                0);
    }
    EXPECT_NE(screen.at(dot_point(stroke.x2, stroke.y2).row, dot_point(stroke.x2, stroke.y2).column).marks & kReverse,
              0);
  }
  // Player 2's 0 0 0 1 and 4 3 4 4 stay unreversed: after the win there is no cursor, and only the
  // kanji is highlighted.
  for (const Move& other : {Move{0, 0, 0, 1}, Move{4, 3, 4, 4}}) {
    const ScreenPoint cell = stroke_cells(other).cells[0];
    EXPECT_EQ(screen.at(cell.row, cell.column).marks & kReverse, 0) << "no cursor and no highlight elsewhere";
  }
  EXPECT_EQ(screen.at(dot_point(4, 4).row, dot_point(4, 4).column).marks, 0);
}

// The winner as the player at the keyboard sees it: "You win" or "The
// computer wins", with the kanji, against the computer; by number otherwise.
TEST(ScreenBuilder, TheWinnerIsNamedFromThePlayersSide) {
  // 下 upright at the top left: Player 1's strokes in the first text, Player 2's in the second.
  const char* const kPlayerOneWins = "0010-4344-1020-0414-1011-3444-1112-0001-1121";
  // Here Player 1 draws elsewhere first, so Player 2 draws the same five strokes of 下 and wins on
  // the tenth stroke, 1 1 2 1.
  const char* const kPlayerTwoWins = "4344-0010-0414-1020-3444-1011-4041-1112-3040-1121";
  const struct {
    const char* about;
    Seats seats;
    const char* game;
    const Look* look;
    const char* status;
  } cases[] = {
      {"two people", seats_of({false, false}), kPlayerOneWins, &kEnglishAscii, "Player 1 wins"},
      {"you beat the computer", seats_of({false, true}), kPlayerOneWins, &kEnglishAscii,
       "You win with \u4E0B   Player 2 is the computer (hard)"},
      {"the computer beats you", seats_of({true, false}, Level::easy), kPlayerOneWins, &kEnglishAscii,
       "The computer wins with \u4E0B   Player 1 is the computer (easy)"},
      {"you as Player 2 win", seats_of({true, false}), kPlayerTwoWins, &kEnglishAscii,
       "You win with \u4E0B   Player 1 is the computer (hard)"},
      {"the computer against itself", seats_of({true, true}), kPlayerTwoWins, &kEnglishAscii,
       "Player 2 wins   Both players are computers (hard)"},
      {"Japanese, you win", seats_of({false, true}, Level::easy), kPlayerOneWins, &kJapaneseLines,
       "\u3042\u306A\u305F\u306E\u52DD\u3061\u3067\u3059\uFF1A\u300C\u4E0B\u300D   "
       "\u30D7\u30EC\u30A4\u30E4\u30FC2\u306F\u30B3\u30F3\u30D4\u30E5\u30FC\u30BF\u30FC(\u521D\u7D1A)"},
      {"Japanese, the computer wins", seats_of({false, true}, Level::easy), kPlayerTwoWins, &kJapaneseLines,
       "\u30B3\u30F3\u30D4\u30E5\u30FC\u30BF\u30FC\u306E\u52DD\u3061\u3067\u3059\uFF1A\u300C\u4E0B"
       "\u300D   \u30D7\u30EC\u30A4\u30E4\u30FC2\u306F\u30B3\u30F3\u30D4\u30E5\u30FC\u30BF\u30FC("
       "\u521D\u7D1A)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    FullScreenGame game(c.seats);
    // read_game_text parses the dash-separated strokes. load replays them into the game, so the
    // position matches having typed them.
    game.load(*read_game_text(c.game).match);
    ASSERT_TRUE(game.match().over());
    const Screen screen = build_screen(game, *c.look, kFrameRows, kFrameColumns, std::nullopt);
    EXPECT_EQ(row(screen, kStatusRow), c.status);
  }
}

TEST(ScreenBuilder, TheMessageLineAsksBeforeANewGameAndTellsTheAnswer) {
  for (const Look* look : {&kEnglishAscii, &kJapaneseLines}) {
    FullScreenGame game(Seats::two_people());
    type(game, "1121");
    // A new game asked for before the game is over is not started at once; it first shows the
    // question.
    game.apply({Command::Kind::new_game}, ScreenPoint{0, 0}, 1);
    const Screen asked = build_screen(game, *look, kFrameRows, kFrameColumns, std::nullopt);
    EXPECT_EQ(row(asked, kMessageRow), std::string(look->words->new_game_question));
    // The question must fit the 80 columns in each language.
    EXPECT_LE(display_width(asked.row_text(kMessageRow)), kFrameColumns);
    // Any other key answers no: the game is kept and the message says so.
    game.apply({Command::Kind::other}, ScreenPoint{0, 0}, 1);
    const Screen kept = build_screen(game, *look, kFrameRows, kFrameColumns, std::nullopt);
    EXPECT_EQ(row(kept, kMessageRow), std::string(look->words->game_goes_on));
  }
  FullScreenGame game(Seats::two_people());
  type(game, "1121");
  game.apply({Command::Kind::new_game}, ScreenPoint{0, 0}, 1);
  EXPECT_EQ(row(build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt), kMessageRow),
            "The game is not over: start a new one? y: yes, any other key: no");
}

TEST(ScreenBuilder, TheStatusLineSaysWhoseTurnAndWhoIsTheComputer) {
  using std::chrono::milliseconds;
  // thinking is the time spent so far. The third seat setting is the time allowed and the fourth
  // the node count.
  const struct {
    const char* about;
    Seats seats;
    const char* typed;
    std::optional<std::chrono::nanoseconds> thinking;
    const Look* look;
    const char* status;
  } cases[] = {
      {"two people", seats_of({false, false}), "", std::nullopt, &kEnglishAscii, "Player 1 to move"},
      {"your turn", seats_of({false, true}, Level::hard), "", std::nullopt, &kEnglishAscii,
       "Player 1 to move (you)   Player 2 is the computer (hard)"},
      {"the computer thinks", seats_of({false, true}, Level::medium, milliseconds(1500)), "0010", milliseconds(1460),
       &kEnglishAscii, "Player 2 is thinking -  1.5 / 1.5 s   Player 2 is the computer (medium)"},
      {"a thinking time under a tenth, rounded", seats_of({false, true}, Level::easy, milliseconds(50)), "0010",
       milliseconds(30), &kEnglishAscii, "Player 2 is thinking |  0.0 / 0.1 s   Player 2 is the computer (easy)"},
      {"by nodes, no time to reach", seats_of({true, false}, Level::hard, milliseconds(1000), 5000), "",
       milliseconds(230), &kEnglishAscii, "Player 1 is thinking -  0.2 s   Player 1 is the computer (hard)"},
      {"both", seats_of({true, true}, Level::easy, milliseconds(200)), "", milliseconds(0), &kEnglishAscii,
       "Player 1 is thinking |  0.0 / 0.2 s   Both players are computers (easy)"},
      {"Japanese", seats_of({false, true}, Level::easy), "", std::nullopt, &kJapaneseLines,
       "\u30D7\u30EC\u30A4\u30E4\u30FC1\u306E\u756A\u3067\u3059 (\u3042\u306A\u305F)   "
       "\u30D7\u30EC\u30A4\u30E4\u30FC2\u306F\u30B3\u30F3\u30D4\u30E5\u30FC\u30BF\u30FC(\u521D\u7D1A)"},
      {"Japanese thinking sign", seats_of({true, false}, Level::hard, milliseconds(1000)), "", milliseconds(140),
       &kJapaneseLines,
       "\u30D7\u30EC\u30A4\u30E4\u30FC1\u304C\u8003\u3048\u4E2D \u2819  0.1 / 1.0 "
       "\u79D2   \u30D7\u30EC\u30A4\u30E4\u30FC1\u306F\u30B3\u30F3\u30D4\u30E5\u30FC\u30BF\u30FC(\u4E0A\u7D1A)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    FullScreenGame game(c.seats);
    // In the computer-as-Player-2 cases, "0010" is typed first so that it is Player 2's turn to
    // think.
    type(game, c.typed);
    const Screen screen = build_screen(game, *c.look, kFrameRows, kFrameColumns, c.thinking);
    EXPECT_EQ(row(screen, kStatusRow), c.status);
  }
}

TEST(ScreenBuilder, TheMessageAndTypedLinesSayWhatHappened) {
  FullScreenGame game(Seats::two_people());
  // 0 0 to 2 0 skips a dot, so it is refused. Then "11" is half a stroke, shown with underscores
  // for the two digits still to come.
  type(game, "0020");
  type(game, "11");
  const Screen screen = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt);
  EXPECT_EQ(row(screen, kMessageRow), "Not between neighbouring dots: 0 0 2 0");
  EXPECT_EQ(row(screen, kTypedRow), "Typed: 1 1 _ _");
  // "21" completes 1 1 2 1 for Player 1. Player 2's 2 1 1 1 is the same place the other way round,
  // and the refusal names it as 1 1 2 1.
  type(game, "21");
  type(game, "2111");
  const Screen again = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt);
  EXPECT_EQ(row(again, kMessageRow), "Already drawn: 1 1 2 1");
  // A finished or refused stroke clears the typed line.
  EXPECT_EQ(row(again, kTypedRow), "");
}

TEST(ScreenBuilder, TheFrameIsCentredAndASmallWindowAsksForMore) {
  FullScreenGame game(Seats::two_people());
  // The frame is centred: 6 extra rows put it 3 rows down and 20 extra columns put it 10 columns
  // right, so its status line lands on row 3 after 10 spaces.
  const Screen large = build_screen(game, kEnglishAscii, kFrameRows + 6, kFrameColumns + 20, std::nullopt);
  EXPECT_EQ(row(large, 3), std::string(10, ' ') + "Player 1 to move");
  // One row short or 40 columns narrow is too small for the frame. Only row 0 shows the request,
  // cut to the window's width, and every other row is blank.
  for (const auto& [rows, columns] : {std::pair{kFrameRows - 1, kFrameColumns}, std::pair{kFrameRows, 40}}) {
    const Screen small = build_screen(game, kEnglishAscii, rows, columns, std::nullopt);
    EXPECT_EQ(row(small, 0),
              std::string("Please enlarge the window to 80 x 24").substr(0, static_cast<std::size_t>(columns)));
    for (int r = 1; r < rows; ++r) EXPECT_EQ(row(small, r), "") << "row " << r;
  }
}

// Nothing is cut at the frame's edge: every row reads the same in the
// 80 x 24 frame as in a window 40 columns wider, in both languages, for the
// widest states (the computer thinking at its longest-named level).
// The strokes of 下 upside down at the top left but its short stroke
// 0 1 1 1, with two strokes apart: Player 1 to move wins by 0 1 1 1, and
// every other stroke leaves it to Player 2.
constexpr const char* kOneStrokeFromBelow = "0212-4344-1222-3040-1011-1112";

// The cell in the middle of a stroke's place.
const Cell& middle_of(const Screen& screen, const Move& stroke) {
  // count / 2 picks the middle cell of the place; for an odd count it is the centre one.
  const StrokeCells cells = stroke_cells(stroke);
  return screen.at(cells.cells[static_cast<std::size_t>(cells.count / 2)].row,
                   cells.cells[static_cast<std::size_t>(cells.count / 2)].column);
}

TEST(ScreenBuilder, TheAnalysisMarksEachUndrawnPlaceByItsValue) {
  FullScreenGame game(Seats::two_people());
  game.load(*read_game_text(kOneStrokeFromBelow).match);
  // drawn is the bit set of the strokes on the board. ProvedValues carries it so that values
  // proved for one position are shown only for that position.
  const std::uint64_t drawn = game.match().drawn();
  const int winning = horizontal_segment(0, 1);
  const int losing = horizontal_segment(3, 3);
  // 0 1 1 1 proved to win, 3 3 4 3 to lose, the rest not yet.
  const ProvedValues values{drawn, segment_bit(winning), segment_bit(losing)};
  const Screen off = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt, values);
  // The values are passed, but the marks stay hidden until the analysis is turned on.
  EXPECT_EQ(middle_of(off, segment_move(winning)).glyph, U' ') << "no marks before a";
  game.apply({Command::Kind::analysis}, ScreenPoint{0, 0}, 1);
  ASSERT_TRUE(game.analysis());
  const Screen screen = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt, values);
  // Rows 0 to 2 of the board: the marks in the middle of each place, + at 0 1 1 1.
  const std::vector<std::string> expected = {
      " 0  *   ?   *   ?   *   ?   *-------*", "            #",
      "    ?       #       ?       ?       ?", "            #",
      " 1  *   +   *   ?   *   ?   *   ?   *", "            |",
      "    ?       |       ?       ?       ?", "            |",
      " 2  *=======*=======*   ?   *   ?   *",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(board_row(screen, kBoardTop + static_cast<int>(i)), expected[i]) << "row " << i;
  }
  const Cell& wins = middle_of(screen, segment_move(winning));
  EXPECT_EQ(wins.ink, Ink::wins);
  const Cell& loses = middle_of(screen, segment_move(losing));
  EXPECT_EQ(loses.glyph, U'-');
  EXPECT_EQ(loses.ink, Ink::loses);
  // 1 0 2 0 is undrawn and has no proved value, so its '?' keeps normal ink.
  EXPECT_EQ(middle_of(screen, segment_move(horizontal_segment(1, 0))).ink, Ink::normal);
  // The legend, for the player to move.
  std::vector<std::string> panel;
  for (int r = kPanelTop; r < kTypedRow; ++r)
    panel.push_back(row(screen, r).substr(std::min<std::size_t>(row(screen, r).size(), kPanelLeft)));
  for (const char* line :
       {"a: analysis on or off", "Analysis, Player 1 to move:", "+ wins", "- loses", "? not known yet"}) {
    EXPECT_NE(std::find(panel.begin(), panel.end(), line), panel.end()) << line;
  }
  // Values of another position are not this one's: all not known yet.
  const Screen stale = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt,
                                    ProvedValues{drawn ^ segment_bit(winning), segment_bit(winning), 0});
  EXPECT_EQ(middle_of(stale, segment_move(winning)).glyph, U'?');
  // Turned off again, or once the game is won, the marks and legend go.
  game.apply({Command::Kind::analysis}, ScreenPoint{0, 0}, 1);
  const Screen again = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt, values);
  EXPECT_EQ(middle_of(again, segment_move(winning)).glyph, U' ');
  // The analysis is turned back on before 0 1 1 1 wins, to show that the win alone removes the
  // marks and the legend.
  game.apply({Command::Kind::analysis}, ScreenPoint{0, 0}, 1);
  type(game, "0111");
  ASSERT_TRUE(game.match().over());
  const Screen won = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt, values);
  EXPECT_EQ(middle_of(won, segment_move(losing)).glyph, U' ');
  for (int r = kPanelTop; r < kTypedRow; ++r) EXPECT_EQ(row(won, r).find("wins"), std::string::npos) << "row " << r;
}

// The wide screen is 40 columns wider, so the centred frame sits 20 columns in. Each of its rows,
// less those 20 columns, must equal the frame's row. A text cut at column 80 would differ. An
// empty row has nothing to skip.
TEST(ScreenBuilder, EverythingFitsTheFrame) {
  using std::chrono::milliseconds;
  const struct {
    const char* about;
    Seats seats;
    const char* typed;
    std::optional<std::chrono::nanoseconds> thinking;
  } states[] = {
      {"two people, a refusal", seats_of({false, false}), "0020", std::nullopt},
      {"the computer thinks", seats_of({false, true}, Level::medium, milliseconds(3600000)), "0010",
       milliseconds(3599900)},
      {"the computer won", seats_of({true, false}, Level::medium, milliseconds(1000)), "", std::nullopt},
      {"both computers", seats_of({true, true}, Level::medium, milliseconds(3600000)), "", milliseconds(3599900)},
      {"typing", seats_of({false, true}, Level::medium), "000", std::nullopt},
  };
  for (const Look* look : {&kEnglishAscii, &kJapaneseLines}) {
    for (const auto& state : states) {
      SCOPED_TRACE(state.about);
      FullScreenGame game(state.seats);
      type(game, state.typed);
      // The legend of the analysis, the panel's longest.
      game.apply({Command::Kind::analysis}, ScreenPoint{0, 0}, 1);
      const Screen frame = build_screen(game, *look, kFrameRows, kFrameColumns, state.thinking);
      const Screen wide = build_screen(game, *look, kFrameRows, kFrameColumns + 40, state.thinking);
      for (int r = 0; r < kFrameRows; ++r) {
        const std::u32string wider = wide.row_text(r);
        EXPECT_EQ(encode_utf8(frame.row_text(r)), encode_utf8(wider.substr(wider.empty() ? 0 : 20))) << "row " << r;
      }
    }
  }
}

// Whether any cell of the board's part of the screen is in reverse video:
// the cursor, or a win's highlight.
bool any_reversed(const Screen& screen) {
  // Only the board's rows and the columns left of the panel are scanned, so the panel's text
  // cannot count.
  for (int r = kBoardTop; r < kBoardTop + kBoardRows; ++r) {
    for (int c = 0; c < kPanelLeft; ++c) {
      if ((screen.at(r, c).marks & kReverse) != 0) return true;
    }
  }
  return false;
}

TEST(ScreenBuilder, TheReviewShowsTheChosenStrokesPositionAndVerdict) {
  FullScreenGame game(Seats::two_people());
  // Player 1's 3 4 4 4 leaves 0 1 1 1, which completes 下, to Player 2.
  game.load(*read_game_text(std::string(kOneStrokeFromBelow) + "-3444").match);
  // The analysis is turned on first, so the review is shown to hide its marks even while it is on.
  game.apply({Command::Kind::analysis}, ScreenPoint{0, 0}, 1);
  game.apply({Command::Kind::review}, ScreenPoint{0, 0}, 1);
  const ProvedValues values{game.match().drawn(), segment_bit(horizontal_segment(0, 1)), 0};
  // Until review_done supplies the strokes, the review only waits: there is no cursor and no
  // marks.
  const Screen waiting = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt, values);
  EXPECT_EQ(row(waiting, kStatusRow), "Reviewing the game\xE2\x80\xA6");
  EXPECT_EQ(row(waiting, kMessageRow), "\xE2\x86\x90 \xE2\x86\x92 step through the strokes; v or Esc ends the review");
  EXPECT_FALSE(any_reversed(waiting)) << "no cursor: nothing is drawn in the review";
  EXPECT_EQ(middle_of(waiting, Move{0, 1, 1, 1}).glyph, U' ') << "no analysis marks in the review";
  std::vector<ReviewedStroke> strokes;
  // One ReviewedStroke per stroke of the match. Only index 6, the seventh stroke (Player 1's 3 4 4
  // 4), is given a verdict; the others keep the default, shown as "not known".
  for (int index = 0; index < game.match().stroke_count(); ++index)
    strokes.push_back({game.match().stroke(index).stroke});
  strokes[6].verdict = StrokeVerdict::threw_the_win_away;
  // review_done is answered with the request the game itself issued, so the results match that
  // review.
  game.review_done(*game.review_request(), strokes);

  const Screen last = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt, values);
  // The review opens on the last stroke, 7 of 7.
  EXPECT_EQ(row(last, kStatusRow), "Stroke 7 of 7   Player 1 drew 3 4 4 4   threw the win away");
  EXPECT_EQ(board_row(last, kBoardTop + 4 * kUnitRows), " 4  *       *       *       *=======*");
  EXPECT_EQ(middle_of(last, Move{3, 4, 4, 4}).marks, kBold) << "the stroke chosen is the last one";
  EXPECT_EQ(row(last, kTypedRow), "");
  std::vector<std::string> panel;
  for (int r = kPanelTop; r < kTypedRow; ++r)
    panel.push_back(row(last, r).substr(std::min<std::size_t>(row(last, r).size(), kPanelLeft)));
  EXPECT_NE(std::find(panel.begin(), panel.end(), "Review"), panel.end());
  EXPECT_EQ(std::find(panel.begin(), panel.end(), "a: analysis on or off"), panel.end())
      << "the game's keys do not act in the review";

  // Left steps back one stroke, to the sixth, 1 1 1 2 by Player 2. The board then shows the
  // position right after it, so 3 4 4 4 is gone.
  game.apply({Command::Kind::move_cursor, Direction::left}, ScreenPoint{0, 0}, 1);
  const Screen before = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt, values);
  EXPECT_EQ(row(before, kStatusRow), "Stroke 6 of 7   Player 2 drew 1 1 1 2   not known");
  EXPECT_EQ(board_row(before, kBoardTop + 4 * kUnitRows), " 4  *       *       *       *       *")
      << "3 4 4 4 not yet drawn";
  EXPECT_EQ(middle_of(before, Move{1, 1, 1, 2}).marks, kBold);
  EXPECT_EQ(middle_of(before, Move{1, 1, 1, 2}).ink, Ink::player_two);

  // to_start goes before the first stroke: every dot row is empty.
  game.apply({Command::Kind::to_start}, ScreenPoint{0, 0}, 1);
  const Screen start = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt, values);
  EXPECT_EQ(row(start, kStatusRow), "Before the first stroke");
  for (int y = 0; y < kGridSize; ++y) {
    EXPECT_EQ(board_row(start, kBoardTop + y * kUnitRows),
              " " + std::to_string(y) + "  *       *       *       *       *");
  }

  // Every line of the review fits the smallest window, in both languages.
  for (const Look* look : {&kEnglishAscii, &kJapaneseLines}) {
    // Both ends of the review are checked against the same 20-column offset as the frame test
    // above.
    for (const Command::Kind key : {Command::Kind::to_end, Command::Kind::to_start}) {
      game.apply({key}, ScreenPoint{0, 0}, 1);
      const Screen frame = build_screen(game, *look, kFrameRows, kFrameColumns, std::nullopt);
      const Screen wide = build_screen(game, *look, kFrameRows, kFrameColumns + 40, std::nullopt);
      for (int r = 0; r < kFrameRows; ++r) {
        const std::u32string wider = wide.row_text(r);
        EXPECT_EQ(encode_utf8(frame.row_text(r)), encode_utf8(wider.substr(wider.empty() ? 0 : 20))) << "row " << r;
      }
    }
  }

  // The review command again ends the review and returns the game as it was, with the analysis
  // marks and the cursor.
  game.apply({Command::Kind::review}, ScreenPoint{0, 0}, 1);
  const Screen back = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt, values);
  EXPECT_EQ(row(back, kStatusRow), "Player 2 to move");
  EXPECT_EQ(row(back, kMessageRow), "");
  EXPECT_EQ(middle_of(back, Move{0, 1, 1, 1}).glyph, U'+') << "the analysis's marks are back";
  EXPECT_TRUE(any_reversed(back)) << "and the cursor";
}

// Where `first` stands in `lines`, as the first of the lines `figure`; or -1.
int find_figure(const std::vector<std::u32string>& lines, const std::vector<std::string>& figure) {
  // at + figure.size() <= lines.size() keeps the comparison inside lines. Each position is tried
  // in turn until all of the figure's lines match encoded, and the first such index is returned.
  for (std::size_t at = 0; at + figure.size() <= lines.size(); ++at) {
    bool all = true;
    for (std::size_t i = 0; i < figure.size() && all; ++i) all = encode_utf8(lines[at + i]) == figure[i];
    if (all) return static_cast<int>(at);
  }
  return -1;
}

// Dot rows are 4 columns apart here, with a blank line between them; 1 1 2 1 shows as the dashes
// in row 1.
const std::vector<std::string> kExampleGrid = {"  0   1   2   3   4",
                                               "0 *   *   *   *   *",
                                               "",
                                               "1 *   *---*   *   *",
                                               "",
                                               "2 *   *   *   *   *",
                                               "",
                                               "3 *   *   *   *   *",
                                               "",
                                               "4 *   *   *   *   *"};

TEST(RulesPages, TheRulesArePagedToTheWindow) {
  // rules_pages takes the width, then the height; kFrameRows - 1 leaves the last row for the page
  // line.
  const auto pages = rules_pages(Language::english, kFrameColumns, kFrameRows - 1);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(encode_utf8(pages[0][0]), "[How to play]");
  // The example's grid, with the stroke 1 1 2 1, follows the example text.
  const int grid = find_figure(pages[0], kExampleGrid);
  // grid must be above 1 so that grid - 2, the example's text, exists; a blank line sits between
  // that text and the grid.
  ASSERT_GT(grid, 1);
  EXPECT_EQ(encode_utf8(pages[0][static_cast<std::size_t>(grid - 2)]),
            "For example, entering 1 1 2 1 draws the line below; so does entering 2 1 1 1.");
  const std::vector<std::string> picture(kShapePicture.begin(), kShapePicture.end());
  EXPECT_EQ(find_figure(pages[1], picture), 0) << "the shapes open the page they fit on whole";
  FullScreenGame game(Seats::two_people());
  // The last argument is the page count, here the 2 from above.
  game.apply({Command::Kind::rules}, ScreenPoint{0, 0}, 2);
  const Screen first = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt);
  EXPECT_EQ(row(first, 0), "[How to play]");
  EXPECT_EQ(row(first, kFrameRows - 1), "Page 1 of 2: any key for the next");
  // Any key moves on; a draw command serves as that key.
  game.apply({Command::Kind::draw}, ScreenPoint{0, 0}, 2);
  const Screen second = build_screen(game, kEnglishAscii, kFrameRows, kFrameColumns, std::nullopt);
  EXPECT_EQ(row(second, kFrameRows - 1), "Page 2 of 2: any key for the board");
  // rules_page_count takes rows before columns, the reverse of rules_pages. A 60-row window fits
  // all the rules on one page.
  EXPECT_EQ(rules_page_count(Language::english, kFrameRows, kFrameColumns), 2);
  EXPECT_EQ(rules_page_count(Language::english, 60, kFrameColumns), 1);
}

// The rules say how this screen takes a stroke and its keys, not the
// dialogue's spaces and Enter between numbers; each figure stands whole on
// one page at every height it fits in, in both languages.
TEST(RulesPages, TheyTellThisScreensKeysAndKeepEachFigureWhole) {
  const std::vector<std::string> picture(kShapePicture.begin(), kShapePicture.end());
  for (const Language language : {Language::english, Language::japanese}) {
    const std::string all = [&] {
      std::string text;
      // A width of 1000 keeps the texts from wrapping, so each can be found whole.
      for (const std::u32string& line : rules_lines(language, 1000)) text += encode_utf8(line) + "\n";
      return text;
    }();
    const Words& words = words_for(language);
    const RulesTexts& dialogue = rules_texts(language, TextEncoding::utf8);
    EXPECT_NE(all.find(std::string(words.rules_input)), std::string::npos);
    EXPECT_NE(all.find(std::string(words.rules_keys)), std::string::npos);
    EXPECT_EQ(all.find(std::string(dialogue.input_separator)), std::string::npos);
    EXPECT_EQ(all.find(std::string(dialogue.input_order)), std::string::npos);
    // At every height from 10 to 40, each figure must occur whole exactly once. Paging must add no
    // lines beyond the unpaged text.
    for (int height = 10; height <= 40; ++height) {
      SCOPED_TRACE(height);
      const auto pages = rules_pages(language, kFrameColumns, height);
      int grids = 0;
      int pictures = 0;
      std::size_t lines = 0;
      for (const auto& page : pages) {
        EXPECT_LE(page.size(), static_cast<std::size_t>(height));
        EXPECT_FALSE(page.empty() || page[0].empty()) << "no page opens with an empty line";
        grids += find_figure(page, kExampleGrid) >= 0;
        pictures += find_figure(page, picture) >= 0;
        lines += page.size();
      }
      EXPECT_EQ(grids, 1);
      EXPECT_EQ(pictures, 1);
      EXPECT_LE(lines, rules_lines(language, kFrameColumns).size());
    }
  }
  // A window too small for the board still shows the rules, paged to it.
  FullScreenGame game(Seats::two_people());
  // No screen point is given. The page count comes from the same 12 x 70 window the screen is
  // built for.
  game.apply({Command::Kind::rules}, std::nullopt, rules_page_count(Language::english, 12, 70));
  const Screen small = build_screen(game, kEnglishAscii, 12, 70, std::nullopt);
  EXPECT_EQ(row(small, 0), "[How to play]");
  EXPECT_EQ(row(small, 11).substr(0, 8), "Page 1 o");
}

TEST(RulesPages, JapaneseLinesAreWrappedToTheWidth) {
  const std::vector<std::u32string> lines = rules_lines(Language::japanese, kFrameColumns);
  for (const std::u32string& line : lines) EXPECT_LE(display_width(line), kFrameColumns) << encode_utf8(line);
  // The example text is wider than 80 columns: it takes two lines, cut at
  // a space, and all of it is there; the example's grid follows it.
  const std::u32string example = decode_utf8(rules_texts(Language::japanese, TextEncoding::utf8).example);
  ASSERT_GT(display_width(example), kFrameColumns);
  std::size_t first = 0;
  while (first < lines.size() && lines[first].substr(0, 3) != example.substr(0, 3)) ++first;
  ASSERT_LT(first + 3, lines.size());
  // Joined with a space where it was cut, the two lines give back the whole example.
  EXPECT_EQ(lines[first] + U" " + lines[first + 1], example);
  EXPECT_EQ(encode_utf8(lines[first + 2]), "");
  EXPECT_EQ(encode_utf8(lines[first + 3]), "  0   1   2   3   4");
}

TEST(ScreenText, DecodesMeasuresAndWraps) {
  EXPECT_EQ(decode_utf8("a\xE5\xB1\xB1"), U"a\u5C71");
  const struct {
    const char* about;
    std::string bytes;
    std::u32string text;
  } bad[] = {
      {"a lone continuation byte", "\x80z", U"\uFFFDz"},
      {"a cut sequence", "\xE5\xB1", U"\uFFFD\uFFFD"},
      {"an overlong form", "\xC0\x80", U"\uFFFD\uFFFD"},
      {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
  };
  // Each byte of an invalid sequence becomes one U+FFFD: the cut two-byte start gives two, the
  // surrogate's three bytes give three.
  for (const auto& c : bad) EXPECT_EQ(decode_utf8(c.bytes), c.text) << c.about;
  // The emoji lies outside the Basic Multilingual Plane, so the round trip also covers four-byte
  // UTF-8.
  for (const std::u32string& text : {std::u32string(U"a\u5C71\u2501\U0001F600")}) {
    EXPECT_EQ(decode_utf8(encode_utf8(text)), text);
  }
  EXPECT_EQ(display_width(U"ab"), 2);
  // Each of these is two columns wide, giving 3 × 2 = 6.
  EXPECT_EQ(display_width(U"\u5C71\u30FC\uFF08"), 6) << "kanji, the long vowel mark, a fullwidth bracket";
  EXPECT_EQ(display_width(U"\u2501\u2503\u25CF"), 3) << "the board's lines and dots are narrow";
  const struct {
    std::u32string text;
    int width;
    std::vector<std::u32string> lines;
  } wraps[] = {
      {U"aaa bbb ccc", 7, {U"aaa bbb", U"ccc"}},
      {U"aaa bbb ccc", 8, {U"aaa bbb", U"ccc"}},
      {U"abcdefgh", 3, {U"abc", U"def", U"gh"}},
      {U"\u3042\u3044\u3046\u3048\u304A", 5, {U"\u3042\u3044", U"\u3046\u3048", U"\u304A"}},
      {U"\u3042\u3044\u3046\u3002\u3048\u304A\u304B\u304D\u304F\u3051\u3053",
       10,
       {U"\u3042\u3044\u3046\u3002", U"\u3048\u304A\u304B\u304D\u304F", U"\u3051\u3053"}},
      {U"ab cdefghij", 8, {U"ab cdefg", U"hij"}},
      {U"", 5, {U""}},
      {U"fits", 4, {U"fits"}},
  };
  for (const auto& w : wraps) EXPECT_EQ(wrap_to_width(w.text, w.width), w.lines) << encode_utf8(w.text);
}

}  // namespace
}  // namespace kanji
