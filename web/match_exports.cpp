// The module's match: the page's one game in progress, its strokes, its win
// and its link fragment.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

#include "engine/position.hpp"
#include "game/match.hpp"
#include "game/game_text.hpp"
#include "web/module_api.hpp"
#include "web/stroke_code.hpp"

namespace {

using kanji::Match;

// The one game that every export here reads and changes; the module instance holds just this
// match, so the page's calls act on it in the order they are made.
Match match;

// The last refused fragment's fault, and its stroke as written.
int fragment_fault = 0;
// Copied into an owned string so that the pointer kd_fragment_stroke_text hands out stays valid
// after kd_load_fragment returns, until the next refused load replaces it.
std::string fragment_stroke_text;
// Keeps the last written text alive, because kd_fragment returns its c_str; the next kd_fragment
// call overwrites it.
std::string fragment_text;

// Any number but 1 maps to player two, so callers check for 1 or 2 before calling it, as
// kd_take_back_turn does.
kanji::Player player_of(int number) { return number == 1 ? kanji::Player::one : kanji::Player::two; }

// over() is tested first so that win() is only dereferenced when there is a win; the index is then
// checked against that win's own stroke count.
bool has_win_stroke(int index) { return match.over() && index >= 0 && index < match.win()->stroke_count; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kd_segment_count() { return kanji::kSegmentCount; }

// A segment outside 0 to kSegmentCount - 1 gives kNoStroke instead of reaching segment_move, so a
// negative index such as -1 never indexes anything.
EMSCRIPTEN_KEEPALIVE int kd_segment_stroke(int segment) {
  if (segment < 0 || segment >= kanji::kSegmentCount) return kanji::kNoStroke;
  return kanji::stroke_code(kanji::segment_move(segment));
}

EMSCRIPTEN_KEEPALIVE void kd_new_game() { match.new_game(); }

// The coordinates are passed on unchecked; match.play judges them, and its Verdict is returned as
// its number.
EMSCRIPTEN_KEEPALIVE int kd_play(int x1, int y1, int x2, int y2) {
  return static_cast<int>(match.play(kanji::Move{x1, y1, x2, y2}).verdict);
}

EMSCRIPTEN_KEEPALIVE int kd_undo() { return match.undo() ? 1 : 0; }

// Any number but 1 or 2 gives 0 without touching the match.
EMSCRIPTEN_KEEPALIVE int kd_take_back_turn(int player) {
  if (player != 1 && player != 2) return 0;
  return kanji::take_back_turn(match, player_of(player)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int kd_to_move() { return kanji::player_number(match.to_move()); }

EMSCRIPTEN_KEEPALIVE int kd_stroke_count() { return match.stroke_count(); }

EMSCRIPTEN_KEEPALIVE int kd_stroke(int index) {
  if (index < 0 || index >= match.stroke_count()) return kanji::kNoStroke;
  return kanji::stroke_code(match.stroke(index).stroke);
}

EMSCRIPTEN_KEEPALIVE int kd_stroke_player(int index) {
  if (index < 0 || index >= match.stroke_count()) return 0;
  return kanji::player_number(match.stroke(index).player);
}

// A negative code is refused outright, since its decoded digits would be negative; otherwise
// validate_move judges the decoded stroke, so 1121 becomes (1, 1, 2, 1) before the match is asked
// who drew it.
EMSCRIPTEN_KEEPALIVE int kd_drawn_by(int code) {
  const kanji::Move stroke = kanji::code_stroke(code);
  if (code < 0 || !kanji::validate_move(stroke)) return 0;
  const std::optional<kanji::Player> player = match.drawn_by(stroke);
  return player ? kanji::player_number(*player) : 0;
}

EMSCRIPTEN_KEEPALIVE int kd_winner() { return match.over() ? kanji::player_number(match.win()->winner) : 0; }

EMSCRIPTEN_KEEPALIVE int kd_win_kanji() {
  if (!match.over()) return -1;
  // Any kanji other than mountain gives 1.
  return match.win()->kanji == kanji::Kanji::mountain ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE int kd_win_quarter_turns() { return match.over() ? match.win()->quarter_turns : -1; }

EMSCRIPTEN_KEEPALIVE int kd_win_window() {
  if (!match.over()) return -1;
  // The window's top-left dot is packed as x * 10 + y, so the window at (2, 2) gives 22; this
  // reads back only for coordinates 0 to 9.
  return match.win()->window.x * 10 + match.win()->window.y;
}

EMSCRIPTEN_KEEPALIVE int kd_win_stroke_count() { return match.over() ? match.win()->stroke_count : 0; }

EMSCRIPTEN_KEEPALIVE int kd_win_stroke(int index) {
  if (!has_win_stroke(index)) return kanji::kNoStroke;
  return kanji::stroke_code(match.win()->strokes[static_cast<std::size_t>(index)]);
}

EMSCRIPTEN_KEEPALIVE const char* kd_fragment() {
  fragment_text = kanji::write_game_text(match);
  return fragment_text.c_str();
}

// On success the whole match is replaced and the last fault is cleared; on failure the match stays
// as it was and the refused stroke's number, counted from 1, is returned, so 0 always means
// success.
EMSCRIPTEN_KEEPALIVE int kd_load_fragment(const char* text) {
  const kanji::GameTextRead read = kanji::read_game_text(text);
  if (read.match) {
    match = *read.match;
    fragment_fault = 0;
    fragment_stroke_text.clear();
    return 0;
  }
  fragment_fault = static_cast<int>(read.error.fault);
  fragment_stroke_text = std::string(read.error.text);
  return read.error.stroke;
}

EMSCRIPTEN_KEEPALIVE int kd_fragment_fault() { return fragment_fault; }

EMSCRIPTEN_KEEPALIVE const char* kd_fragment_stroke_text() { return fragment_stroke_text.c_str(); }
}
