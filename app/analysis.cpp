// The batch mode for referee programs: strokes in; the engine's verdict, every stroke's value, or a review out.
#include "app/analysis.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/program.hpp"
#include "core/notation.hpp"
#include "engine/segments.hpp"
#include "engine/stroke_values.hpp"
#include "game/computer.hpp"
#include "game/match.hpp"
#include "game/review.hpp"
#include "io/argument_quoting.hpp"
#include "io/failure_report.hpp"
#include "io/line_output.hpp"
#include "io/token_reader.hpp"
#include "texts/words.hpp"

namespace kanji {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNumbersPerStroke = 4;

std::string value_name(Value value) {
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
      return "completes a kanji, so the game is over";
    case Verdict::game_over:
      return kEnglishWords.after_the_win;
    case Verdict::drawn:
      break;
  }
  return {};
}

// The game that the input holds, or none once its fault is told.
using GameInput = std::optional<Match>;

GameInput refuse_stroke(int number, std::string_view reason) {
  write_error_line(std::string(kErrorPrefix) + "stroke " + std::to_string(number) + ": " + std::string(reason));
  return std::nullopt;
}

// A word as the message shows it: its first bytes, quoted so that none of
// them acts on the terminal, and "..." when it is longer than that.
std::string shown_word(const Token& token) {
  std::string shown = quote_argument(token.head);
  if (token.length > token.head.size()) shown += "...";
  return shown;
}

// The strokes of standard input, played on an empty grid from Player 1.
// With `win_allowed` the game may end with its winning stroke; without, a
// stroke that completes a kanji is refused.
GameInput read_strokes(bool win_allowed) {
  Match match;
  for (int number = 1;; ++number) {
    std::int32_t coordinates[kNumbersPerStroke] = {};
    for (int i = 0; i < kNumbersPerStroke; ++i) {
      const std::optional<Token> word = read_token(standard_input());
      if (!word && i == 0) return match;
      if (!word) return refuse_stroke(number, "the input ends inside the stroke");
      if (!begins_with_number(word->head)) return refuse_stroke(number, shown_word(*word) + " is not a number");
      coordinates[i] = to_coordinate(word->head);
    }
    const Outcome outcome = match.play(Move{coordinates[0], coordinates[1], coordinates[2], coordinates[3]});
    const bool taken = outcome.verdict == Verdict::drawn || (win_allowed && outcome.verdict == Verdict::won);
    if (!taken) return refuse_stroke(number, refusal(outcome.verdict));
  }
}

// The game of --load, in place of standard input, which is not read, or
// else the strokes of standard input.
GameInput read_game(const Options& options, bool win_allowed) {
  if (!options.load) return read_strokes(win_allowed);
  // The text reads a game that ends in a win as it does any other: here
  // it is told as the same game from standard input is.
  if (options.load->over() && !win_allowed) return refuse_stroke(options.load->stroke_count(), refusal(Verdict::won));
  return options.load;
}

int write_verdict(const Options& options, const Match& match) {
  Computer computer(computer_settings(options));
  const EngineChoice choice = computer.choose(match);
  write_line(value_name(choice.value) + ' ' + move_text(choice.stroke));
  return kExitPlayed;
}

// The whole run's budget: --nodes when given, else --think from now.
ValueLimits whole_budget(const Options& options) {
  ValueLimits limits;
  if (options.nodes) {
    // A node budget of 0 would mean none at all.
    limits.nodes = std::max<std::uint64_t>(1, *options.nodes);
  } else {
    limits.deadline = Clock::now() + options.think;
  }
  return limits;
}

// The undrawn strokes as segments, sorted by x1, y1, x2, y2 of their normal form.
std::vector<int> undrawn_by_coordinates(std::uint64_t drawn) {
  std::vector<int> segments;
  for (int segment = 0; segment < kSegmentCount; ++segment) {
    if ((drawn & segment_bit(segment)) == 0) segments.push_back(segment);
  }
  const auto key = [](int segment) {
    const Move move = segment_move(segment);
    return std::make_tuple(move.x1, move.y1, move.x2, move.y2);
  };
  std::sort(segments.begin(), segments.end(), [&key](int a, int b) { return key(a) < key(b); });
  return segments;
}

// "x1 y1 x2 y2 VALUE" for every undrawn stroke, the whole budget shared by all.
int write_every_value(const Options& options, const Match& match) {
  StrokeAnalyser analyser;
  StrokeValues values;
  analyser.analyse(match.drawn(), whole_budget(options), values);
  for (const int segment : undrawn_by_coordinates(match.drawn())) {
    write_line(move_text(segment_move(segment)) + ' ' + value_name(values.value(segment)));
  }
  return kExitPlayed;
}

// "N x1 y1 x2 y2 BEFORE AFTER" for every stroke, for the player who drew it.
int write_review(const Options& options, const Match& match) {
  const ValueLimits budget = whole_budget(options);
  ReviewLimits limits;
  limits.deadline = budget.deadline;
  limits.nodes = budget.nodes;
  GameReviewer reviewer;
  const std::vector<ReviewedStroke> strokes = reviewer.review(match, limits);
  for (std::size_t index = 0; index < strokes.size(); ++index) {
    const ReviewedStroke& reviewed = strokes[index];
    write_line(std::to_string(index + 1) + ' ' + move_text(reviewed.stroke) + ' ' + value_name(reviewed.before) + ' ' +
               value_name(reviewed.after));
  }
  return kExitPlayed;
}

}  // namespace

int run_analysis(const Options& options) {
  const GameInput game = read_game(options, options.analysis == AnalysisKind::review);
  if (!game) return kExitFailure;
  switch (options.analysis) {
    case AnalysisKind::every_stroke:
      return write_every_value(options, *game);
    case AnalysisKind::review:
      return write_review(options, *game);
    case AnalysisKind::choice:
      break;
  }
  return write_verdict(options, *game);
}

}  // namespace kanji
