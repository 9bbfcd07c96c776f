// The module's computer, for the worker that runs it: the engine with a
// level, a thinking time and a seed, choosing strokes for games given as
// link fragments; and one timed exact search, for measurement.
#include <emscripten/emscripten.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/engine.hpp"
#include "game/computer.hpp"
#include "game/game_text.hpp"
#include "web/module_api.hpp"
#include "web/solve_timing.hpp"
#include "web/stroke_code.hpp"

namespace {

// The longest thinking time, as on the command line.
constexpr double kLongestThinkSeconds = 3600;

std::unique_ptr<kanji::Computer> computer;
kanji::Value last_value = kanji::Value::unknown;

std::unique_ptr<kanji::TranspositionTable> solve_table;
kanji::SolveTiming last_solve{kanji::Value::unknown, 0, 0};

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

// A decimal number from 0 to 2^64 - 1, digits only.
std::optional<std::uint64_t> seed_number(const char* text) {
  const char* end = text + std::strlen(text);
  if (text == end || *text < '0' || *text > '9') return std::nullopt;
  std::uint64_t value = 0;
  const std::from_chars_result read = std::from_chars(text, end, value);
  if (read.ec != std::errc{} || read.ptr != end) return std::nullopt;
  return value;
}

// The game of a fragment when it is one in progress.
std::optional<kanji::Match> game_in_progress(const char* fragment) {
  const kanji::GameTextRead read = kanji::read_game_text(fragment);
  if (!read.match || read.match->over()) return std::nullopt;
  return read.match;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kd_computer_start(int level, double think_seconds, const char* seed) {
  std::optional<std::uint64_t> chosen_seed;
  if (*seed != '\0') {
    chosen_seed = seed_number(seed);
    if (!chosen_seed) return 0;
  }
  const kanji::Level chosen_level = level == 0   ? kanji::Level::easy
                                    : level == 1 ? kanji::Level::medium
                                                 : kanji::Level::hard;
  const double seconds =
      std::isfinite(think_seconds) ? std::fmin(std::fmax(think_seconds, 0.0), kLongestThinkSeconds) : 1.0;
  const auto think = std::chrono::nanoseconds(std::llround(seconds * 1e9));
  // The old computer, and its table, go before the new one takes its memory.
  computer.reset();
  computer = std::make_unique<kanji::Computer>(
      kanji::ComputerSettings{chosen_level, think, 0, kanji::seed_or_random(chosen_seed)});
  return 1;
}

EMSCRIPTEN_KEEPALIVE int kd_computer_choose(const char* fragment) {
  const std::optional<kanji::Match> game = game_in_progress(fragment);
  if (!computer || !game) return kanji::kNoStroke;
  const kanji::EngineChoice choice = computer->choose(*game);
  last_value = choice.value;
  return kanji::stroke_code(choice.stroke);
}

EMSCRIPTEN_KEEPALIVE int kd_computer_value() { return value_number(last_value); }

EMSCRIPTEN_KEEPALIVE int kd_solve(const char* fragment) {
  const std::optional<kanji::Match> game = game_in_progress(fragment);
  if (!game) return -1;
  if (!solve_table) solve_table = std::make_unique<kanji::TranspositionTable>(kanji::kDefaultTableBytes);
  last_solve = kanji::time_solve(game->drawn(), *solve_table);
  return value_number(last_solve.value);
}

EMSCRIPTEN_KEEPALIVE double kd_solve_nodes() { return static_cast<double>(last_solve.nodes); }

EMSCRIPTEN_KEEPALIVE double kd_solve_ms() { return last_solve.ms; }
}
