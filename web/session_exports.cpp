// The module's session: the page's one game in progress with its seats, undo
// and redo, the computer's turn as a request for the worker, what just
// happened, and the game as text for the link.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <optional>
#include <string>

#include "engine/segments.hpp"
#include "game/game_text.hpp"
#include "game/session.hpp"
#include "game/setting_values.hpp"
#include "web/module_api.hpp"
#include "web/stroke_code.hpp"

namespace {

using kanji::Event;
using kanji::Session;

// Owns the match and the seats; every export in this file reads or changes the game through it,
// never through a match of its own.
Session session;
// The last thing that happened, as stored by said; the kd_event_* functions read it until the next
// action replaces it.
Event event;
// Empty when the computer is not to move; then kd_request_generation gives -1, kd_request_player
// 0, kd_request_level -1, and the think time and pause 0.
std::optional<kanji::ComputerRequest> request;

// The last refused game text's fault, and its stroke as written.
int text_fault = 0;
// Owned copies back each pointer handed to JavaScript, so a returned string outlives the call that
// produced it.
std::string text_stroke;
std::string written_text;
std::string request_text;
std::string request_seed;

const kanji::Match& match() { return session.match(); }

bool has_win_stroke(int index) { return match().over() && index >= 0 && index < match().win()->stroke_count; }

// Stores the event before returning its kind, so the caller gets the kind at once and can then ask
// kd_event_* for the player, stroke, verdict and count.
int said(const Event& happened) {
  event = happened;
  return static_cast<int>(event.kind);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kd_segment_count() { return kanji::kSegmentCount; }

EMSCRIPTEN_KEEPALIVE int kd_segment_stroke(int segment) {
  if (segment < 0 || segment >= kanji::kSegmentCount) return kanji::kNoStroke;
  return kanji::stroke_code(kanji::segment_move(segment));
}

EMSCRIPTEN_KEEPALIVE int kd_set_seats(int computer_one, int computer_two, int level, double think_seconds,
                                      const char* seed) {
  // All three settings are read before anything changes; if any one of them is none, the function
  // returns 0 and the seats are left as they were.
  const std::optional<kanji::Level> chosen_level = kanji::level_of_number(level);
  const std::optional<std::chrono::nanoseconds> think = kanji::think_of_seconds(think_seconds);
  // The page always gives a seed, the player's or one from the browser's
  // random source, so that this module needs none of its own.
  const std::optional<std::uint64_t> chosen_seed = kanji::parse_whole_number(seed);
  if (!chosen_level || !think || !chosen_seed) return 0;
  const kanji::ComputerSettings settings{*chosen_level, *think, 0, *chosen_seed};
  // Any nonzero flag means the computer plays that player; set_seats reports an event, as every
  // other action does.
  said(session.set_seats(kanji::Seats::with_computer({computer_one != 0, computer_two != 0}, settings)));
  return 1;
}

EMSCRIPTEN_KEEPALIVE int kd_play(int x1, int y1, int x2, int y2) {
  return said(session.play(kanji::Move{x1, y1, x2, y2}));
}
EMSCRIPTEN_KEEPALIVE int kd_undo() { return said(session.undo()); }
EMSCRIPTEN_KEEPALIVE int kd_redo() { return said(session.redo()); }
EMSCRIPTEN_KEEPALIVE int kd_new_game() { return said(session.new_game()); }
EMSCRIPTEN_KEEPALIVE int kd_can_undo() { return session.can_undo() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int kd_can_redo() { return session.can_redo() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int kd_event_kind() { return static_cast<int>(event.kind); }
EMSCRIPTEN_KEEPALIVE int kd_event_player() { return kanji::player_number(event.player); }
EMSCRIPTEN_KEEPALIVE int kd_event_stroke() { return kanji::stroke_code(event.stroke); }
EMSCRIPTEN_KEEPALIVE int kd_event_verdict() { return static_cast<int>(event.verdict); }
EMSCRIPTEN_KEEPALIVE int kd_event_count() { return event.count; }

// Asks the session again on each call; the game text and seed are written only here, so
// kd_request_game and kd_request_seed return what this call prepared.
EMSCRIPTEN_KEEPALIVE int kd_computer_request() {
  request = session.computer_request();
  if (!request) return 0;
  request_text = kanji::write_game_text(request->match);
  // The seed is written as decimal digits, the form that kd_set_seats and kd_computer_start read
  // back with parse_whole_number.
  request_seed = std::to_string(request->settings.seed);
  return 1;
}

// Returned as a double so that a 64-bit generation crosses into JavaScript as a plain number, with
// -1 meaning no request.
EMSCRIPTEN_KEEPALIVE double kd_request_generation() { return request ? static_cast<double>(request->generation) : -1; }
EMSCRIPTEN_KEEPALIVE int kd_request_player() { return request ? kanji::player_number(request->player) : 0; }
EMSCRIPTEN_KEEPALIVE const char* kd_request_game() { return request_text.c_str(); }
EMSCRIPTEN_KEEPALIVE int kd_request_level() { return request ? kanji::level_number(request->settings.level) : -1; }
EMSCRIPTEN_KEEPALIVE double kd_request_think() {
  return request ? std::chrono::duration<double>(request->settings.think).count() : 0;
}
EMSCRIPTEN_KEEPALIVE const char* kd_request_seed() { return request_seed.c_str(); }
EMSCRIPTEN_KEEPALIVE int kd_request_pause_ms() { return request ? static_cast<int>(request->pause.count()) : 0; }

EMSCRIPTEN_KEEPALIVE int kd_computer_drew(double generation, int code) {
  // A negative generation records a default Event and returns its kind, so the session never sees
  // the answer.
  if (generation < 0) return said({});
  // The session compares the generation with its own and decides whether the stroke is still
  // wanted; the code is decoded digit by digit, so 1121 becomes (1, 1, 2, 1).
  return said(session.computer_drew(static_cast<std::uint64_t>(generation), kanji::code_stroke(code)));
}

EMSCRIPTEN_KEEPALIVE int kd_computer_plays(int player) {
  if (player != 1 && player != 2) return 0;
  // As in kd_take_back_turn, any number but 1 or 2 has already been answered with 0.
  return session.seats().computer_plays(player == 1 ? kanji::Player::one : kanji::Player::two) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int kd_to_move() { return kanji::player_number(match().to_move()); }
EMSCRIPTEN_KEEPALIVE int kd_stroke_count() { return match().stroke_count(); }

EMSCRIPTEN_KEEPALIVE int kd_stroke(int index) {
  if (index < 0 || index >= match().stroke_count()) return kanji::kNoStroke;
  return kanji::stroke_code(match().stroke(index).stroke);
}

EMSCRIPTEN_KEEPALIVE int kd_stroke_player(int index) {
  if (index < 0 || index >= match().stroke_count()) return 0;
  return kanji::player_number(match().stroke(index).player);
}

EMSCRIPTEN_KEEPALIVE int kd_winner() { return match().over() ? kanji::player_number(match().win()->winner) : 0; }

EMSCRIPTEN_KEEPALIVE int kd_win_kanji() {
  if (!match().over()) return -1;
  return match().win()->kanji == kanji::Kanji::mountain ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE int kd_win_quarter_turns() { return match().over() ? match().win()->quarter_turns : -1; }

EMSCRIPTEN_KEEPALIVE int kd_win_window() {
  if (!match().over()) return -1;
  return match().win()->window.x * 10 + match().win()->window.y;
}

EMSCRIPTEN_KEEPALIVE int kd_win_stroke_count() { return match().over() ? match().win()->stroke_count : 0; }

EMSCRIPTEN_KEEPALIVE int kd_win_stroke(int index) {
  if (!has_win_stroke(index)) return kanji::kNoStroke;
  return kanji::stroke_code(match().win()->strokes[static_cast<std::size_t>(index)]);
}

EMSCRIPTEN_KEEPALIVE const char* kd_game_text() {
  written_text = kanji::write_game_text(match());
  return written_text.c_str();
}

EMSCRIPTEN_KEEPALIVE int kd_load_game_text(const char* text) {
  const kanji::GameTextRead read = kanji::read_game_text(text);
  if (read.match) {
    // A loaded game goes through session.load, which reports its own event, rather than replacing
    // the match directly.
    said(session.load(*read.match));
    text_fault = 0;
    text_stroke.clear();
    return 0;
  }
  text_fault = static_cast<int>(read.error.fault);
  text_stroke = std::string(read.error.text);
  return read.error.stroke;
}

EMSCRIPTEN_KEEPALIVE int kd_game_text_fault() { return text_fault; }

EMSCRIPTEN_KEEPALIVE const char* kd_game_text_stroke() { return text_stroke.c_str(); }
}
