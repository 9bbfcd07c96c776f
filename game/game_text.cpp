// Writing a game as text, and reading it back through the record.
#include "game/game_text.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/record.hpp"

namespace kanji {

namespace {

constexpr char kSeparator = '-';
constexpr std::size_t kDigitsPerStroke = 4;

bool four_digits(std::string_view text) {
  if (text.size() != kDigitsPerStroke) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

GameTextFault game_text_fault(RecordFault fault) {
  switch (fault) {
    case RecordFault::off_grid:
      return GameTextFault::off_grid;
    case RecordFault::not_neighbours:
      return GameTextFault::not_neighbours;
    case RecordFault::already_drawn:
      return GameTextFault::already_drawn;
    case RecordFault::after_the_win:
      return GameTextFault::after_the_win;
    case RecordFault::not_a_number:
    case RecordFault::incomplete:
      break;  // a record of single digits holds neither
  }
  return GameTextFault::not_four_digits;
}

}  // namespace

std::string write_game_text(const Match& match) {
  std::string text;
  for (int i = 0; i < match.stroke_count(); ++i) {
    if (i > 0) text += kSeparator;
    const Move stroke = match.stroke(i).stroke;
    for (const std::int32_t coordinate : {stroke.x1, stroke.y1, stroke.x2, stroke.y2}) {
      text += static_cast<char>('0' + coordinate);
    }
  }
  return text;
}

GameTextRead read_game_text(std::string_view text) {
  // The strokes up to the first that is not four digits become a record,
  // which the match judges as it judges every record; a fault it finds
  // there comes first.
  std::string record;
  std::vector<std::string_view> strokes;
  std::optional<GameTextError> malformed;
  if (!text.empty()) {
    for (std::size_t start = 0;;) {
      const std::size_t end = std::min(text.find(kSeparator, start), text.size());
      const std::string_view stroke = text.substr(start, end - start);
      strokes.push_back(stroke);
      if (!four_digits(stroke)) {
        malformed = GameTextError{static_cast<int>(strokes.size()), GameTextFault::not_four_digits, stroke};
        break;
      }
      for (const char digit : stroke) {
        record += digit;
        record += ' ';
      }
      record.back() = '\n';
      if (end == text.size()) break;
      start = end + 1;
    }
  }
  const RecordRead read = read_record(record);
  if (!read.match) {
    const int number = read.error.stroke;
    return {std::nullopt,
            GameTextError{number, game_text_fault(read.error.fault), strokes[static_cast<std::size_t>(number - 1)]}};
  }
  if (malformed) return {std::nullopt, *malformed};
  return {read.match, {}};
}

}  // namespace kanji
