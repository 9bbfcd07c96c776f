// The batch mode for referee programs: strokes in, one verdict line out.
#include "console/analysis.hpp"

#include <string>
#include <string_view>

#include "console/computer_player.hpp"
#include "console/failure_report.hpp"
#include "console/line_output.hpp"
#include "console/program.hpp"
#include "console/turn_loop.hpp"
#include "core/kanji_patterns.hpp"
#include "core/segment_board.hpp"

namespace kanji {

namespace {

// Maps the engine's value to the word that opens the verdict line; the return after the switch
// covers any value outside the three named ones.
std::string_view value_name(Value value) {
  switch (value) {
    case Value::win:
      return "win";
    case Value::loss:
      return "loss";
    case Value::unknown:
      return "unknown";
  }
  return "unknown";
}

// Stroke numbers count from 1 in input order, and the exit code is returned so that each caller
// can hand it straight back.
int refuse_stroke(int number, std::string_view reason) {
  write_error_line(std::string(kErrorPrefix) + "stroke " + std::to_string(number) + ": " + std::string(reason));
  return kExitFailure;
}

}  // namespace

int run_analysis(const Options& options) {
  // Only the strokes read below are on the board when the engine is asked.
  clear_board(segment_board);
  for (int number = 1;; ++number) {
    const StrokeRead read = read_stroke();
    // A read with no tokens ends the list cleanly; one with some tokens but no whole move is
    // refused.
    if (read.tokens == 0) break;
    if (!read.move) return refuse_stroke(number, "the input ends inside the stroke");

    // All checks and the mark use the normalised move.
    const Move move = normalize_move(*read.move);
    if (!validate_move(move)) return refuse_stroke(number, "out of range coordinates");
    if (is_drawn(segment_board, move)) return refuse_stroke(number, "already entered");
    mark_drawn(segment_board, move);
    // The engine is only asked about a board without a completed kanji, so such input is refused.
    if (find_completed_kanji(segment_board)) return refuse_stroke(number, "completes a kanji, so the game is over");
  }

  ComputerPlayer computer(true, true, options.level, options.think, seed_or_random(options.seed));
  const EngineChoice choice = computer.choose(segment_board);
  // One line: the value word, a space and the stroke's four numbers, as in "win 0 0 1 0".
  write_line(std::string(value_name(choice.value)) + ' ' + move_text(choice.stroke));
  return kExitPlayed;
}

}  // namespace kanji
