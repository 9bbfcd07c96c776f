// The batch mode for referee programs: strokes in, one verdict line out.
#include "app/analysis.hpp"

#include <string>
#include <string_view>

#include "app/program.hpp"
#include "core/notation.hpp"
#include "game/computer.hpp"
#include "game/match.hpp"
#include "io/argument_quoting.hpp"
#include "io/failure_report.hpp"
#include "io/line_output.hpp"
#include "io/token_reader.hpp"

namespace kanji {

namespace {

constexpr int kNumbersPerStroke = 4;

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

std::string_view refusal(Verdict verdict) {
  switch (verdict) {
    case Verdict::off_grid:
      return "out of range coordinates";
    case Verdict::not_neighbours:
      return "not a stroke between neighbouring dots";
    case Verdict::already_drawn:
      return "already entered";
    case Verdict::won:
    case Verdict::game_over:
      return "completes a kanji, so the game is over";
    case Verdict::drawn:
      break;
  }
  return {};
}

int refuse_stroke(int number, std::string_view reason) {
  write_error_line(std::string(kErrorPrefix) + "stroke " + std::to_string(number) + ": " + std::string(reason));
  return kExitFailure;
}

// A word as the message shows it: its first bytes, quoted so that none of
// them acts on the terminal, and "..." when it is longer than that.
std::string shown_word(const Token& token) {
  std::string shown = quote_argument(token.head);
  if (token.length > token.head.size()) shown += "...";
  return shown;
}

int write_verdict(const Options& options, const Match& match) {
  Computer computer(computer_settings(options));
  const EngineChoice choice = computer.choose(match);
  write_line(std::string(value_name(choice.value)) + ' ' + move_text(choice.stroke));
  return kExitPlayed;
}

}  // namespace

int run_analysis(const Options& options) {
  if (options.load) {
    // The text reads a game that ends in a win as it does any other: here
    // it is told as the same game from standard input is.
    if (options.load->over()) return refuse_stroke(options.load->stroke_count(), refusal(Verdict::won));
    return write_verdict(options, *options.load);
  }
  Match match;
  for (int number = 1;; ++number) {
    std::int32_t coordinates[kNumbersPerStroke] = {};
    for (int i = 0; i < kNumbersPerStroke; ++i) {
      const std::optional<Token> word = read_token(standard_input());
      if (!word && i == 0) return write_verdict(options, match);
      if (!word) return refuse_stroke(number, "the input ends inside the stroke");
      if (!begins_with_number(word->head)) return refuse_stroke(number, shown_word(*word) + " is not a number");
      coordinates[i] = to_coordinate(word->head);
    }
    const Outcome outcome = match.play(Move{coordinates[0], coordinates[1], coordinates[2], coordinates[3]});
    if (outcome.verdict != Verdict::drawn) return refuse_stroke(number, refusal(outcome.verdict));
  }
}

}  // namespace kanji
