// The WebAssembly module's entry points, for JavaScript: plain numbers and
// UTF-8 strings in and out. The page's instance of the module keeps the one
// match in progress; the computer's worker keeps a computer in an instance of
// its own, so that its search never holds up the page.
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

// The match (web/match_exports.cpp).
void kd_new_game();
// What Match::play made of the move: 0 drawn, 1 won, 2 off the grid, 3 not
// neighbours, 4 already drawn, 5 the game is over.
int kd_play(int x1, int y1, int x2, int y2);
// 1 when a stroke was taken back, else 0.
int kd_undo();
// Back to `player`'s last turn (take_back_turn); 1 when it took anything back.
int kd_take_back_turn(int player);
int kd_to_move();
int kd_stroke_count();
int kd_stroke(int index);
int kd_stroke_player(int index);
// The player who drew the stroke of this code, or 0.
int kd_drawn_by(int code);
// 0 while the game goes on, else the winner.
int kd_winner();
// 0 for 山, 1 for 下, and its quarter turns clockwise from upright.
int kd_win_kanji();
int kd_win_quarter_turns();
int kd_win_window();
int kd_win_stroke_count();
int kd_win_stroke(int index);

// The match as a link's fragment (web/link_fragment.hpp).
const char* kd_fragment();
// Replaces the match with the fragment's game and gives 0, or leaves the
// match as it was and gives the number of the fragment's first bad stroke;
// kd_fragment_fault (FragmentFault's number) and kd_fragment_stroke_text
// then tell what is wrong with it.
int kd_load_fragment(const char* text);
int kd_fragment_fault();
const char* kd_fragment_stroke_text();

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

// The computer (web/computer_exports.cpp): level 0 easy, 1 medium, 2 hard;
// the thinking time a stroke in seconds (0 to 3600); the seed as decimal
// digits, or empty for a random one. Gives 0, and starts nothing, for a seed
// that is no number from 0 to 2^64 - 1.
int kd_computer_start(int level, double think_seconds, const char* seed);
// Its stroke for the game of the fragment, or -1 when that is no game in
// progress (or no computer was started).
int kd_computer_choose(const char* fragment);
// What it made of its last choice: 0 a proved win, 1 a proved loss, 2 unknown.
int kd_computer_value();

// Measurement (web/solve_timing.hpp): the exact value of the fragment's
// position, 0 win or 1 loss for the player to move, searched with a cleared
// table and no limit; -1 when it is no game in progress. Then its nodes and
// milliseconds.
int kd_solve(const char* fragment);
double kd_solve_nodes();
double kd_solve_ms();
}
