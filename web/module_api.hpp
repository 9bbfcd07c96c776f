// The WebAssembly module's entry points, for JavaScript: plain numbers and
// UTF-8 strings in and out. The page's instance of the module keeps the one
// session in progress; the computer's worker keeps a computer in an instance
// of its own, so that its search never holds up the page.
//
// A stroke is given as its code (web/stroke_code.hpp: 1121 for 1 1 2 1), a
// player as 1 or 2, and a window's top-left dot (x, y) as x * 10 + y. A
// returned string stays valid until the next call of the same function.
#pragma once

extern "C" {

// The legal strokes, in the engine's order (row by row from the top: a row's
// horizontal strokes, then the vertical ones below it).
int kd_segment_count();
int kd_segment_stroke(int segment);

// The session (web/session_exports.cpp), which owns the match and the seats.
// Who plays: 1 where the computer plays that player, its level (0 easy, 1
// medium, 2 hard), thinking time a stroke in seconds and seed as decimal
// digits, or empty for a random one. Gives 0, and changes nothing, for a
// level, time or seed that is none.
int kd_set_seats(int computer_one, int computer_two, int level, double think_seconds, const char* seed);
// Each gives the kind of what happened (Event::Kind's number); kd_event_*
// then tell the rest of it: its player, its stroke, the match's verdict on
// it (Verdict's number: 0 drawn, 1 won, 2 off the grid, 3 not neighbours, 4
// already drawn, 5 the game is over) and how many strokes undo or redo moved.
int kd_play(int x1, int y1, int x2, int y2);
int kd_undo();
int kd_redo();
int kd_new_game();
int kd_event_kind();
int kd_event_player();
int kd_event_stroke();
int kd_event_verdict();
int kd_event_count();
int kd_can_undo();
int kd_can_redo();
// 1 when the computer is to move; then kd_request_* tell the worker what to
// search: the generation to hand back, the player, the game so far as game
// text, the level, the thinking time, the seed and the pause before its
// stroke may be played.
int kd_computer_request();
double kd_request_generation();
int kd_request_player();
const char* kd_request_game();
int kd_request_level();
double kd_request_think();
const char* kd_request_seed();
int kd_request_pause_ms();
// The computer's stroke for request `generation`; what happened (none for an
// answer no longer wanted, which is dropped).
int kd_computer_drew(double generation, int code);
int kd_computer_plays(int player);
int kd_to_move();
int kd_stroke_count();
int kd_stroke(int index);
int kd_stroke_player(int index);
// 0 while the game goes on, else the winner.
int kd_winner();
// 0 for 山, 1 for 下, and its quarter turns clockwise from upright.
int kd_win_kanji();
int kd_win_quarter_turns();
int kd_win_window();
int kd_win_stroke_count();
int kd_win_stroke(int index);

// The game as text (game/game_text.hpp), as the link's fragment holds it.
const char* kd_game_text();
// Replaces the game with the text's and gives 0, or leaves it as it was and
// gives the number of the text's first bad stroke; kd_game_text_fault
// (GameTextFault's number) and kd_game_text_stroke then tell what is wrong.
int kd_load_game_text(const char* text);
int kd_game_text_fault();
const char* kd_game_text_stroke();

// The words of play (web/words_exports.cpp): word `index` of kd_word_count,
// by its key, in language 0 (Japanese) or 1 (English), "{}" where a value
// goes.
int kd_word_count();
const char* kd_word_key(int index);
const char* kd_word(int language, int index);
// The computer's settings read as the command line reads them: seconds
// (-1 for none), a seed (1 when it is one), a level's name (its number, or
// -1); the levels' names by number, and the limits of the thinking time.
double kd_parse_seconds(const char* text);
int kd_parse_seed(const char* text);
int kd_parse_level(const char* text);
int kd_level_count();
const char* kd_level_name(int number);
int kd_default_level();
double kd_longest_think_seconds();
double kd_default_think_seconds();

// The rules (web/rules_exports.cpp): text `index`, 0 to 8 in the rules
// screen's order, in language 0 (Japanese) or 1 (English).
int kd_rules_text_count();
const char* kd_rules_text(int language, int index);
// The stroke that the rules' example names.
int kd_rules_example_stroke();
// The winning shapes the rules show: each a pattern and its window.
int kd_rules_shape_count();
int kd_rules_shape_pattern(int shape);
int kd_rules_shape_window(int shape);
// A pattern's kanji and quarter turns as for a win, and its strokes with the
// window's origin at (0, 0).
int kd_pattern_kanji(int pattern);
int kd_pattern_quarter_turns(int pattern);
int kd_pattern_stroke_count(int pattern);
int kd_pattern_stroke(int pattern, int index);

// The computer (web/computer_exports.cpp), started with a request's level,
// thinking time and seed (decimal digits). Gives 0, and starts nothing, for
// a level, time or seed that is none.
int kd_computer_start(int level, double think_seconds, const char* seed);
// Its stroke for the game of the game text, or -1 when that is no game in
// progress (or no computer was started).
int kd_computer_choose(const char* text);
// What it made of its last choice: 0 a proved win, 1 a proved loss, 2 unknown.
int kd_computer_value();
// Values every stroke not drawn in the game of the game text, for the player
// to move, searching for at most `think_seconds` (a thinking time as the
// computer's), and gives 1; 0, and nothing valued, for a text that is no
// game in progress or a time that is none. The table of proved values is
// kept from one call to the next.
int kd_values(const char* text, double think_seconds);
// The last analysis's value of stroke `code`: 0 a proved win, 1 a proved
// loss, 2 unknown (a drawn stroke, or a code that is no stroke, included).
int kd_value_of(int code);
// Reviews the game of the game text, finished or not, within `think_seconds`
// in all (a thinking time as the computer's), and gives how many strokes it
// has; -1, and nothing reviewed, for a text that is no game or a time that
// is none. Then, for the last review's stroke `index` (from 0): its value
// before and after for the player who drew it (0 a proved win, 1 a proved
// loss, 2 unknown) and its verdict (StrokeVerdict's number: 0 kept the win,
// 1 threw the win away, 2 lost anyway, 3 not known; 3 for an index out of
// range too).
int kd_review(const char* text, double think_seconds);
int kd_review_before(int index);
int kd_review_after(int index);
int kd_review_verdict(int index);
}
