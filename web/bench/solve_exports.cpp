// The measurement module's one entry point family (web/bench/run): the exact
// value of a game text's position, searched with a cleared table and no
// limit, with its nodes and milliseconds. Built for the benchmark only, and
// not part of the page.
#include <emscripten/emscripten.h>

#include <memory>
#include <optional>

#include "engine/engine.hpp"
#include "game/game_text.hpp"
#include "web/bench/solve_timing.hpp"

namespace {

std::unique_ptr<kanji::TranspositionTable> solve_table;
kanji::SolveTiming last_solve{kanji::Value::unknown, 0, 0};

}  // namespace

extern "C" {

// 0 win or 1 loss for the player to move; -1 when the text is no game in
// progress.
EMSCRIPTEN_KEEPALIVE int kd_solve(const char* text) {
  const kanji::GameTextRead read = kanji::read_game_text(text);
  if (!read.match || read.match->over()) return -1;
  if (!solve_table) solve_table = std::make_unique<kanji::TranspositionTable>(kanji::kDefaultTableBytes);
  last_solve = kanji::time_solve(read.match->drawn(), *solve_table);
  return last_solve.value == kanji::Value::win ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE double kd_solve_nodes() { return static_cast<double>(last_solve.nodes); }

EMSCRIPTEN_KEEPALIVE double kd_solve_ms() { return last_solve.ms; }
}
