// The module's computer, for the worker that runs it: the engine with a
// level, a thinking time and a seed, choosing strokes for games given as
// game texts; the analysis, valuing every undrawn stroke of a game; and the
// review of a game, each stroke's value before and after it; all three from
// the table of known values that the worker hands it, once fetched.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/known_values.hpp"
#include "engine/segments.hpp"
#include "engine/stroke_values.hpp"
#include "game/computer.hpp"
#include "game/game_text.hpp"
#include "game/review.hpp"
#include "game/setting_values.hpp"
#include "web/module_api.hpp"
#include "web/stroke_code.hpp"

namespace {

// The page's share of the known values (this build carries none of its
// own), as the worker fetched it, and read from those bytes.
std::string known_bytes;
std::optional<kanji::KnownValues> known_values;

const kanji::KnownValues* known() { return known_values ? &*known_values : &kanji::builtin_known_values(); }

std::unique_ptr<kanji::Computer> computer;
kanji::Value last_value = kanji::Value::unknown;
// Made on the first analysis, and kept, with its table of proved values,
// for the next ones: they hold in every game.
std::unique_ptr<kanji::StrokeAnalyser> analyser;
kanji::StrokeValues stroke_values;
// Made on the first review and kept, with its table, for the next ones.
std::unique_ptr<kanji::GameReviewer> reviewer;
std::vector<kanji::ReviewedStroke> reviewed;

int value_number(kanji::Value value) {
  switch (value) {
    case kanji::Value::win:
      return 0;
    case kanji::Value::loss:
      return 1;
    case kanji::Value::unknown:
      break;
  }
  return 2;
}

// The last review's stroke `index`, or none.
const kanji::ReviewedStroke* reviewed_stroke(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= reviewed.size()) return nullptr;
  return &reviewed[static_cast<std::size_t>(index)];
}

// The game of a game text when it is one in progress.
std::optional<kanji::Match> game_in_progress(const char* text) {
  const kanji::GameTextRead read = kanji::read_game_text(text);
  if (!read.match || read.match->over()) return std::nullopt;
  return read.match;
}

}  // namespace

extern "C" {

// Room for the known values' `size` bytes, which the worker then writes
// there; nullptr for a size that is none.
EMSCRIPTEN_KEEPALIVE char* kd_known_values_room(int size) {
  if (size <= 0) return nullptr;
  known_values.reset();
  known_bytes.assign(static_cast<std::size_t>(size), '\0');
  return known_bytes.data();
}

// Reads the bytes written into that room. 1 when they are a table of known
// values, checked whole; 0 when not, and then none is used. Either way the
// computer, the analysis and the review start afresh on it.
EMSCRIPTEN_KEEPALIVE int kd_known_values_read() {
  computer.reset();
  analyser.reset();
  reviewer.reset();
  known_values.emplace(known_bytes);
  // The first question decodes the file and checks it.
  (void)known_values->value(0);
  if (known_values->error().empty() && known_values->deepest() >= 0) return 1;
  known_values.reset();
  return 0;
}

EMSCRIPTEN_KEEPALIVE int kd_computer_start(int level, double think_seconds, const char* seed) {
  const std::optional<kanji::Level> chosen_level = kanji::level_of_number(level);
  const std::optional<std::chrono::nanoseconds> think = kanji::think_of_seconds(think_seconds);
  const std::optional<std::uint64_t> chosen_seed = kanji::parse_whole_number(seed);
  if (!chosen_level || !think || !chosen_seed) return 0;
  // The old computer, and its table, go before the new one takes its memory.
  computer.reset();
  computer =
      std::make_unique<kanji::Computer>(kanji::ComputerSettings{*chosen_level, *think, 0, *chosen_seed}, known());
  return 1;
}

EMSCRIPTEN_KEEPALIVE int kd_computer_choose(const char* text) {
  const std::optional<kanji::Match> game = game_in_progress(text);
  if (!computer || !game) return kanji::kNoStroke;
  const kanji::EngineChoice choice = computer->choose(*game);
  last_value = choice.value;
  return kanji::stroke_code(choice.stroke);
}

EMSCRIPTEN_KEEPALIVE int kd_computer_value() { return value_number(last_value); }

EMSCRIPTEN_KEEPALIVE int kd_values(const char* text, double think_seconds) {
  const std::optional<kanji::Match> game = game_in_progress(text);
  const std::optional<std::chrono::nanoseconds> think = kanji::think_of_seconds(think_seconds);
  if (!game || !think) return 0;
  if (!analyser)
    analyser = std::make_unique<kanji::StrokeAnalyser>(kanji::kDefaultTableBytes, &kanji::builtin_book(), known());
  kanji::ValueLimits limits;
  limits.deadline = std::chrono::steady_clock::now() + *think;
  limits.threads = 1;
  analyser->analyse(game->drawn(), limits, stroke_values);
  return 1;
}

EMSCRIPTEN_KEEPALIVE int kd_value_of(int code) {
  for (int segment = 0; segment < kanji::kSegmentCount; ++segment) {
    if (kanji::stroke_code(kanji::segment_move(segment)) == code) return value_number(stroke_values.value(segment));
  }
  return value_number(kanji::Value::unknown);
}

EMSCRIPTEN_KEEPALIVE int kd_review(const char* text, double think_seconds) {
  const kanji::GameTextRead read = kanji::read_game_text(text);
  const std::optional<std::chrono::nanoseconds> think = kanji::think_of_seconds(think_seconds);
  reviewed.clear();
  if (!read.match || !think) return -1;
  if (!reviewer) reviewer = std::make_unique<kanji::GameReviewer>(kanji::kDefaultTableBytes, known());
  kanji::ReviewLimits limits;
  limits.deadline = std::chrono::steady_clock::now() + *think;
  limits.threads = 1;
  reviewed = reviewer->review(*read.match, limits);
  return static_cast<int>(reviewed.size());
}

EMSCRIPTEN_KEEPALIVE int kd_review_before(int index) {
  const kanji::ReviewedStroke* stroke = reviewed_stroke(index);
  return value_number(stroke ? stroke->before : kanji::Value::unknown);
}

EMSCRIPTEN_KEEPALIVE int kd_review_after(int index) {
  const kanji::ReviewedStroke* stroke = reviewed_stroke(index);
  return value_number(stroke ? stroke->after : kanji::Value::unknown);
}

EMSCRIPTEN_KEEPALIVE int kd_review_verdict(int index) {
  const kanji::ReviewedStroke* stroke = reviewed_stroke(index);
  return static_cast<int>(stroke ? stroke->verdict : kanji::StrokeVerdict::not_known);
}
}
