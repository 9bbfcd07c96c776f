// Writing a game as its strokes, and reading it back.
#include "game/record.hpp"

#include <array>

#include "core/notation.hpp"

namespace kanji {

namespace {

constexpr std::size_t kNumbersPerStroke = 4;

// The six whitespace characters the header lists, checked directly.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The next word of `text` from `at`, which moves past it; empty at the end.
std::string_view next_word(std::string_view text, std::size_t& at) {
  while (at < text.size() && is_space(text[at])) ++at;
  // Leading whitespace is skipped first, so the word starts at the first non-space character.
  const std::size_t start = at;
  while (at < text.size() && !is_space(text[at])) ++at;
  return text.substr(start, at - start);
}

RecordFault fault_of(Verdict verdict) {
  switch (verdict) {
    case Verdict::off_grid:
      return RecordFault::off_grid;
    case Verdict::not_neighbours:
      return RecordFault::not_neighbours;
    case Verdict::already_drawn:
      return RecordFault::already_drawn;
    // Only refusals are passed in, so game_over, a stroke after the win, is the only one left
    // here.
    case Verdict::game_over:
    case Verdict::drawn:
    case Verdict::won:
      break;
  }
  return RecordFault::after_the_win;
}

RecordRead refused(int stroke, RecordFault fault, std::string_view word = {}) {
  // The word is kept only for not_a_number; other faults leave it empty.
  return {std::nullopt, RecordError{stroke, fault, std::string(word)}};
}

}  // namespace

std::string write_record(const Match& match) {
  std::string text;
  for (int i = 0; i < match.stroke_count(); ++i) text += move_text(match.stroke(i).stroke) + '\n';
  return text;
}

RecordRead read_record(std::string_view text) {
  Match match;
  std::size_t at = 0;
  for (int number = 1;; ++number) {
    std::array<std::int32_t, kNumbersPerStroke> coordinates{};
    for (std::size_t i = 0; i < kNumbersPerStroke; ++i) {
      const std::string_view word = next_word(text, at);
      // Text ending at a stroke's first word ends the game with the strokes read so far; ending
      // later, as in "1 1 2", is incomplete at that stroke.
      if (word.empty()) {
        if (i == 0) return {match, {}};
        return refused(number, RecordFault::incomplete);
      }
      if (!begins_with_number(word)) return refused(number, RecordFault::not_a_number, word);
      // Range is not checked here; play refuses an off-grid coordinate as a verdict.
      coordinates[i] = to_coordinate(word);
    }
    const Outcome outcome = match.play(Move{coordinates[0], coordinates[1], coordinates[2], coordinates[3]});
    if (!accepted(outcome.verdict)) return refused(number, fault_of(outcome.verdict));
  }
}

}  // namespace kanji
