// Filling in the words' blanks.
#include "tui/words.hpp"

namespace kanji {

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  const std::string_view* next = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Values beyond the blanks are ignored. Example: fill("{} drew {}", {"Player 1"}) gives
    // "Player 1 drew {}".
    if (pattern.compare(i, 2, "{}") == 0 && next != values.end()) {
      text += *next++;
      // This skips the closing brace of the pair just replaced.
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace kanji
