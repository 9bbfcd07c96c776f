// Laying out the screen from the state of the game.
#include "tui/screen_builder.hpp"

#include <string>

#include "core/notation.hpp"
#include "engine/segments.hpp"
#include "engine/solver.hpp"
#include "tui/rules_pages.hpp"
#include "tui/screen_text.hpp"

namespace kanji {

namespace {

// The rules' last line says which key goes on.
int rules_height(int rows) { return rows > 1 ? rows - 1 : 1; }

// 0 for player one and 1 for player two: the index into the per-player arrays of `Glyphs`.
std::size_t index_of(Player player) { return player == Player::one ? 0 : 1; }

Ink ink_of(Player player) { return player == Player::one ? Ink::player_one : Ink::player_two; }

std::string_view name_of(Player player, const Words& words) {
  return player == Player::one ? words.player_one : words.player_two;
}

std::string_view level_word(Level level, const Words& words) {
  switch (level) {
    case Level::easy:
      return words.easy;
    case Level::medium:
      return words.medium;
    case Level::hard:
      return words.hard;
  }
  // Reached only for a value outside the three named levels; it reads as hard.
  return words.hard;
}

// Why the match refused a stroke, with the stroke.
std::string refusal(const Event& refused, const Words& words) {
  // A drawn or won verdict is no refusal and gives an empty line.
  switch (refused.verdict) {
    case Verdict::already_drawn:
      return fill(words.already_drawn, {move_text(refused.stroke)});
    case Verdict::not_neighbours:
      return fill(words.not_neighbours, {move_text(refused.stroke)});
    case Verdict::off_grid:
      return fill(words.off_grid, {move_text(refused.stroke)});
    case Verdict::game_over:
      return std::string(words.game_over_keys);
    case Verdict::drawn:
    case Verdict::won:
      break;
  }
  return {};
}

// Seconds with one decimal, rounded to the nearest tenth: "0.4"; 0.05 s is "0.1".
std::string seconds_text(std::chrono::nanoseconds time) {
  // Milliseconds are truncated, then rounded to tenths: 449 ms gives (449 + 50) / 100 = 4, so
  // "0.4"; 1250 ms gives 13, so "1.3".
  const auto tenths = (std::chrono::duration_cast<std::chrono::milliseconds>(time).count() + 50) / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The winner as the player sees it: against the computer, "You win with 山"
// or "The computer wins with 下"; otherwise the player by number.
std::string winner_line(const Win& win, const Seats& seats, const Words& words) {
  // Without a lone person at the board, the winner is named by player number.
  const std::optional<Player> person = seats.lone_person();
  if (!person) return fill(words.wins, {name_of(win.winner, words)});
  // The turn argument is filled with an empty string, so the trailing spaces it leaves are trimmed
  // before returning.
  const std::string_view kanji = win.kanji == Kanji::mountain ? words.mountain : words.below;
  // The page's words, without the kanji's turn, which the status line has
  // no room for.
  std::string line = fill(win.winner == *person ? words.you_win_with : words.computer_wins_with, {kanji, ""});
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The review's line: the stroke chosen, who drew it and its verdict, or
// the empty grid before the first; while the verdicts are awaited, that
// they are.
std::string review_line(const FullScreenGame& game, const Words& words) {
  // An empty verdict list means the review thread has not delivered yet.
  if (game.reviewed().empty()) return std::string(words.reviewing);
  const int shown = game.shown_strokes();
  if (shown == 0) return std::string(words.review_start);
  // `shown` counts strokes, so the chosen stroke and its verdict sit at `shown - 1`. With 3 shown
  // of 9, this is the third stroke and the line reads as stroke 3 of 9.
  const PlayedStroke played = game.match().stroke(shown - 1);
  const StrokeVerdict verdict = game.reviewed()[static_cast<std::size_t>(shown - 1)].verdict;
  return fill(words.review_stroke, {std::to_string(shown), std::to_string(game.match().stroke_count())}) + "   " +
         fill(words.drew, {name_of(played.player, words), move_text(played.stroke)}) + "   " +
         std::string(verdict_words(verdict, words));
}

std::string status_line(const FullScreenGame& game, const Look& look,
                        std::optional<std::chrono::nanoseconds> thinking) {
  const Words& words = *look.words;
  // During the review, its line replaces the whole status, seat information included.
  if (game.reviewing()) return review_line(game, words);
  const Seats& seats = game.seats();
  const Match& match = game.match();
  std::string status;
  if (const std::optional<Win>& win = match.win()) {
    status = winner_line(*win, seats, words);
  } else if (thinking && game.session().computer_to_move()) {
    const std::u32string_view spinner = look.glyphs->spinner;
    // Dividing two durations gives a whole count of frames. At 1250 ms that is 12 frames, and with
    // the four ASCII frames 12 % 4 = 0 picks '|'.
    const auto frame = static_cast<std::size_t>(*thinking / kSpinnerFrame) % spinner.size();
    // One frame is encoded to UTF-8 because `fill` works on byte strings.
    const std::string sign = encode_utf8(spinner.substr(frame, 1));
    const std::string elapsed = seconds_text(*thinking);
    // `computer_to_move()` was checked above, so the seat to move is taken to have computer
    // settings.
    const ComputerSettings& computer = *seats.of(match.to_move()).computer;
    // Under a node budget there is no time limit to show, so only the elapsed time appears.
    status = computer.nodes != 0
                 ? fill(words.thinking_nodes, {name_of(match.to_move(), words), sign, elapsed})
                 : fill(words.thinking, {name_of(match.to_move(), words), sign, elapsed, seconds_text(computer.think)});
  } else {
    status = fill(words.to_move, {name_of(match.to_move(), words)});
    // "You" is added only when the lone person is the one to move.
    if (seats.lone_person() == match.to_move()) status += " " + std::string(words.you);
  }
  // With both seats on the computer, player one's level is the one shown.
  if (seats.all_computer()) {
    status += "   " + fill(words.both_computer, {level_word(seats.of(Player::one).computer->level, words)});
  } else if (const std::optional<Player> person = seats.lone_person()) {
    const Player computer = opponent(*person);
    status += "   " + fill(words.is_computer,
                           {name_of(computer, words), level_word(seats.of(computer).computer->level, words)});
  }
  return status;
}

std::string message_line(const FullScreenGame& game, const Words& words) {
  // Review keys take over the message line whatever the notice is.
  if (game.reviewing()) return std::string(words.review_keys);
  // A pending question outranks any notice.
  switch (game.question()) {
    case Question::new_game:
      return std::string(words.new_game_question);
    case Question::kept_game:
      return std::string(words.game_goes_on);
    case Question::none:
      break;
  }
  const Event& notice = game.notice();
  // After the win, the keys that go on, unless the last key was refused.
  const bool refused = notice.kind == Event::Kind::refused || notice.kind == Event::Kind::nothing_to_redo ||
                       notice.kind == Event::Kind::computer_plays_both;
  if (game.match().over() && !refused) return std::string(words.after_win);
  switch (notice.kind) {
    case Event::Kind::none:
    case Event::Kind::loaded:
    case Event::Kind::seats_changed:
      return {};
    case Event::Kind::drew:
    case Event::Kind::won:
      // A drawing stroke and a winning stroke are reported alike: who drew what.
      return fill(words.drew, {name_of(notice.player, words), move_text(notice.stroke)});
    case Event::Kind::refused:
      return refusal(notice, words);
    case Event::Kind::wait_for_computer:
      return std::string(words.wait_for_computer);
    case Event::Kind::nothing_to_undo:
      return std::string(words.nothing_to_undo);
    case Event::Kind::nothing_to_redo:
      return std::string(words.nothing_to_redo);
    case Event::Kind::computer_plays_both:
      return std::string(words.computer_plays_both);
    case Event::Kind::undone:
      return std::string(words.undone);
    case Event::Kind::redone:
      return std::string(words.redone);
    case Event::Kind::new_game:
      return std::string(words.new_game_started);
  }
  return {};
}

// "1 1 _ _": the numbers typed so far and a blank for each still to come.
std::string typed_line(const FullScreenGame& game, const Words& words) {
  // Numbers typed before the review wait, unseen, until it is over.
  if (game.typed().empty() || game.reviewing()) return {};
  std::string numbers;
  for (int i = 0; i < kTypedNumbers; ++i) {
    if (i > 0) numbers += ' ';
    // Each typed value becomes one character, `'0'` plus the value.
    numbers += i < static_cast<int>(game.typed().size())
                   ? static_cast<char>('0' + game.typed()[static_cast<std::size_t>(i)])
                   : '_';
  }
  return fill(words.typed, {numbers});
}

// Turns a point relative to the board frame into a window point.
ScreenPoint offset(const ScreenPoint& point, const ScreenPoint& origin) {
  return {point.row + origin.row, point.column + origin.column};
}

char32_t line_glyph(const Move& stroke, std::size_t player, const Glyphs& glyphs) {
  // A stroke with equal y at both ends is horizontal.
  return stroke.y1 == stroke.y2 ? glyphs.horizontal[player] : glyphs.vertical[player];
}

// Sets the cells of `stroke` to `glyph` in `ink` with `marks`.
void paint_stroke(Screen& screen, const ScreenPoint& origin, const Move& stroke, char32_t glyph, Ink ink,
                  std::uint8_t marks) {
  const StrokeCells cells = stroke_cells(stroke);
  for (int i = 0; i < cells.count; ++i) {
    screen.at(offset(cells.cells[static_cast<std::size_t>(i)], origin)) = Cell{glyph, ink, marks};
  }
}

// Unlike `paint_stroke`, this keeps each cell's glyph and ink and only ORs in attributes.
void add_marks(Screen& screen, const ScreenPoint& origin, const Move& stroke, std::uint8_t marks) {
  const StrokeCells cells = stroke_cells(stroke);
  for (int i = 0; i < cells.count; ++i)
    screen.at(offset(cells.cells[static_cast<std::size_t>(i)], origin)).marks |= marks;
}

void draw_board(Screen& screen, const ScreenPoint& origin, const FullScreenGame& game, const Glyphs& glyphs) {
  const Match& match = game.match();
  for (int i = 0; i < kGridSize; ++i) {
    const std::u32string number(1, digit_character(i));
    // Column numbers go one row above the top dots. Row numbers go `kCoordinateGap` columns left
    // of the first dot in each row.
    const ScreenPoint column_number = offset(dot_point(i, 0), origin);
    screen.write(column_number.row - 1, column_number.column, number);
    const ScreenPoint row_number = offset(dot_point(0, i), origin);
    screen.write(row_number.row, row_number.column - kCoordinateGap, number);
    // Dots are set by glyph alone, keeping each cell's ink and marks.
    for (int x = 0; x < kGridSize; ++x) screen.at(offset(dot_point(x, i), origin)).glyph = glyphs.dot;
  }
  // In the review, the strokes up to the one chosen, which is the last.
  const int shown = game.shown_strokes();
  for (int i = 0; i < shown; ++i) {
    const PlayedStroke played = match.stroke(i);
    // The last stroke shown is bold: in play the latest stroke, in the review the chosen one.
    const bool last = i + 1 == shown;
    paint_stroke(screen, origin, played.stroke, line_glyph(played.stroke, index_of(played.player), glyphs),
                 ink_of(played.player), last ? kBold : 0);
  }
  const std::optional<Win>& win = match.win();
  // The winning strokes are reversed only when every stroke is shown, so an earlier review step
  // shows no win. Each stroke's two end dots are reversed as well.
  if (win && shown == match.stroke_count()) {
    for (int i = 0; i < win->stroke_count; ++i) {
      const Move& stroke = win->strokes[static_cast<std::size_t>(i)];
      add_marks(screen, origin, stroke, kReverse);
      screen.at(offset(dot_point(stroke.x1, stroke.y1), origin)).marks |= kReverse;
      screen.at(offset(dot_point(stroke.x2, stroke.y2), origin)).marks |= kReverse;
    }
    // No cursor is drawn once the match is won.
    return;
  }
  // No cursor is drawn during the review or while the computer is to move.
  if (game.reviewing() || game.session().computer_to_move()) return;
  const Move place = game.cursor().stroke();
  // Over a drawn stroke the cursor only reverses what is there. On an empty place it draws cursor
  // glyphs in the ink of the player to move.
  if (match.drawn_by(place)) {
    add_marks(screen, origin, place, kReverse);
  } else {
    paint_stroke(screen, origin, place, place.y1 == place.y2 ? glyphs.cursor_horizontal : glyphs.cursor_vertical,
                 ink_of(match.to_move()), kReverse);
  }
}

// Whether the analysis's marks are on the board: a game still in progress,
// not under review.
bool analysis_shown(const FullScreenGame& game) { return game.analysis() && !game.match().over() && !game.reviewing(); }

// The mark and ink of a stroke's value.
Cell value_cell(Value value, const Glyphs& glyphs) {
  switch (value) {
    case Value::win:
      return {glyphs.wins, Ink::wins, kBold};
    case Value::loss:
      return {glyphs.loses, Ink::loses, kBold};
    case Value::unknown:
      break;
  }
  return {glyphs.unknown, Ink::normal, kDim};
}

Value value_of(int segment, const ProvedValues& values, std::uint64_t drawn) {
  // Values proved for any other set of drawn segments are stale and count as unknown.
  if (values.position != drawn) return Value::unknown;
  // Wins are tested first, so a segment set in both masks shows as a win.
  if ((values.wins & segment_bit(segment)) != 0) return Value::win;
  if ((values.losses & segment_bit(segment)) != 0) return Value::loss;
  return Value::unknown;
}

// Each undrawn place's value by its mark in the place's middle, over the
// cursor's line there, which stays in reverse video.
void draw_values(Screen& screen, const ScreenPoint& origin, const FullScreenGame& game, const ProvedValues& values,
                 const Glyphs& glyphs) {
  const std::uint64_t drawn = game.match().drawn();
  for (int segment = 0; segment < kSegmentCount; ++segment) {
    // Drawn segments carry no mark.
    if ((drawn & segment_bit(segment)) != 0) continue;
    const StrokeCells cells = stroke_cells(segment_move(segment));
    // The middle cell of the stroke's cells: with 3 cells, index 3 / 2 = 1.
    Cell& middle = screen.at(offset(cells.cells[static_cast<std::size_t>(cells.count / 2)], origin));
    const Cell mark = value_cell(value_of(segment, values, drawn), glyphs);
    // Bold or dim come from the value, but the cursor's reverse on that cell is kept.
    middle = Cell{mark.glyph, mark.ink, static_cast<std::uint8_t>(mark.marks | (middle.marks & kReverse))};
  }
}

void draw_panel(Screen& screen, const ScreenPoint& origin, const FullScreenGame& game, const Look& look) {
  const Words& words = *look.words;
  const Seats& seats = game.seats();
  int row = origin.row + kPanelTop;
  const int column = origin.column + kPanelLeft;
  for (const Player player : {Player::one, Player::two}) {
    // The legend is four cells of the player's horizontal stroke glyph, in that player's ink.
    std::u32string legend(4, look.glyphs->horizontal[index_of(player)]);
    std::string who(name_of(player, words));
    // A computer seat shows its level. A person is marked "you" only when the other seat is the
    // computer's.
    if (seats.computer_plays(player)) {
      who = fill(words.legend_computer, {who, level_word(seats.of(player).computer->level, words)});
    } else if (seats.any_computer()) {
      who += " " + std::string(words.you);
    }
    screen.write(row, column, legend + U" " + decode_utf8(who), ink_of(player), kBold);
    ++row;
  }
  ++row;
  if (game.reviewing()) {
    // The review's own keys are on the message line, which has room for them.
    screen.write(row++, column, decode_utf8(words.review), Ink::normal, kBold);
    screen.write(row, column, decode_utf8(words.keys_rules_quit));
    return;
  }
  for (const std::string_view line :
       {words.keys_move, words.keys_draw, words.keys_mouse, words.keys_type, words.keys_undo_new, words.keys_rules_quit,
        words.keys_analysis, words.keys_review}) {
    screen.write(row++, column, decode_utf8(line));
  }
  // The analysis legend follows the keys only while `draw_values` would run too.
  if (!analysis_shown(game)) return;
  ++row;
  screen.write(row++, column, decode_utf8(fill(words.analysis_for, {name_of(game.match().to_move(), words)})));
  for (const Value value : {Value::win, Value::loss, Value::unknown}) {
    const Cell mark = value_cell(value, *look.glyphs);
    const std::string_view meaning = value == Value::win    ? words.analysis_wins
                                     : value == Value::loss ? words.analysis_loses
                                                            : words.analysis_unknown;
    // The mark is drawn with its own ink and attributes, and the meaning starts two columns to its
    // right.
    screen.write(row, column, std::u32string(1, mark.glyph), mark.ink, mark.marks);
    screen.write(row++, column + 2, decode_utf8(meaning));
  }
}

Screen rules_screen(const FullScreenGame& game, const Look& look, int rows, int columns) {
  Screen screen(rows, columns);
  // The last row is kept for the footer. With a single row, the page still gets one line, which
  // the footer then overwrites on row 0.
  const auto pages = rules_pages(look.language, columns, rules_height(rows));
  // A page number past the end shows the last page: page 5 of 3 shows index 2. There is always at
  // least one page.
  const auto page = static_cast<std::size_t>(game.rules_page()) < pages.size()
                        ? static_cast<std::size_t>(game.rules_page())
                        : pages.size() - 1;
  int row = 0;
  for (const std::u32string& line : pages[page]) screen.write(row++, 0, line);
  // The footer asks for the next page, or on the last page, the way back.
  const bool last = page + 1 == pages.size();
  const std::string footer = fill(last ? look.words->rules_back : look.words->rules_next,
                                  {std::to_string(page + 1), std::to_string(pages.size())});
  screen.write(rows - 1, 0, decode_utf8(footer), Ink::normal, kReverse);
  return screen;
}

}  // namespace

int rules_page_count(Language language, int rows, int columns) {
  // Columns are clamped to 1 so the wrapping width is positive. Paging is otherwise the same as
  // `rules_screen` uses, so the two agree on the count.
  return static_cast<int>(rules_pages(language, columns > 0 ? columns : 1, rules_height(rows)).size());
}

Screen build_screen(const FullScreenGame& game, const Look& look, int rows, int columns,
                    std::optional<std::chrono::nanoseconds> thinking, const ProvedValues& values) {
  // The rules are paged to any window, so they show in a small one too.
  if (game.showing_rules() && rows > 0 && columns > 0) return rules_screen(game, look, rows, columns);
  // With no frame origin, the window cannot hold the board, and only the too-small line is
  // written; `write` clips it.
  const std::optional<ScreenPoint> origin = frame_origin(rows, columns);
  if (!origin) {
    Screen screen(rows, columns);
    screen.write(0, 0, decode_utf8(look.words->too_small));
    return screen;
  }
  Screen screen(rows, columns);
  screen.write(origin->row + kStatusRow, origin->column, decode_utf8(status_line(game, look, thinking)), Ink::normal,
               kBold);
  draw_board(screen, *origin, game, *look.glyphs);
  // Values are drawn after the board so their marks replace the middle cells of undrawn places,
  // over any cursor there.
  if (analysis_shown(game)) draw_values(screen, *origin, game, values, *look.glyphs);
  draw_panel(screen, *origin, game, look);
  screen.write(origin->row + kTypedRow, origin->column, decode_utf8(typed_line(game, *look.words)));
  // The message row comes last, after the panel and the typed numbers.
  screen.write(origin->row + kMessageRow, origin->column, decode_utf8(message_line(game, *look.words)));
  return screen;
}

}  // namespace kanji
