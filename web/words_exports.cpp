// The module's words and settings: the words of play in both languages, as
// the full screen has them, and the readers and limits of the computer's
// settings, as the command line has them, so that the page writes neither.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "game/computer.hpp"
#include "game/setting_values.hpp"
#include "texts/words.hpp"
#include "web/module_api.hpp"

namespace {

// One buffer shared by kd_word_key, kd_word and kd_level_name, so a call to any of the three
// rewrites the string the others last returned.
std::string word;

// The cast to size_t comes only after the sign check, so a negative index never turns into a huge
// unsigned value.
bool is_word(int index) { return index >= 0 && static_cast<std::size_t>(index) < kanji::kWordKeys.size(); }

// Converts to fractional seconds for JavaScript, so 1500 ms gives 1.5.
double seconds_of(std::chrono::nanoseconds time) { return std::chrono::duration<double>(time).count(); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kd_word_count() { return static_cast<int>(kanji::kWordKeys.size()); }

EMSCRIPTEN_KEEPALIVE const char* kd_word_key(int index) {
  word = is_word(index) ? std::string(kanji::kWordKeys[static_cast<std::size_t>(index)].first) : std::string();
  return word.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* kd_word(int language, int index) {
  // An unknown index returns a string literal and leaves the shared buffer untouched.
  if (!is_word(index)) return "";
  // Language 0 is Japanese; any other number picks English.
  const kanji::Words& words = kanji::words_for(language == 0 ? kanji::Language::japanese : kanji::Language::english);
  // Each key's second member points to a member of Words, so one table of keys serves both
  // languages.
  word = std::string(words.*kanji::kWordKeys[static_cast<std::size_t>(index)].second);
  return word.c_str();
}

EMSCRIPTEN_KEEPALIVE double kd_parse_seconds(const char* text) {
  // The text is read against kLongestThink as its limit, and anything refused comes back as -1.
  const std::optional<std::chrono::nanoseconds> seconds = kanji::parse_seconds(text, kanji::kLongestThink);
  return seconds ? seconds_of(*seconds) : -1;
}

// Only reports whether the text is a seed; the value itself is read again by kd_set_seats or
// kd_computer_start.
EMSCRIPTEN_KEEPALIVE int kd_parse_seed(const char* text) { return kanji::parse_whole_number(text) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int kd_parse_level(const char* text) {
  const std::optional<kanji::Level> level = kanji::parse_level(text);
  return level ? kanji::level_number(*level) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* kd_level_name(int number) {
  const std::optional<kanji::Level> level = kanji::level_of_number(number);
  // A number that is no level gives an empty string.
  word = level ? std::string(kanji::level_name(*level)) : std::string();
  return word.c_str();
}

EMSCRIPTEN_KEEPALIVE int kd_level_count() { return static_cast<int>(kanji::kLevelNames.size()); }

EMSCRIPTEN_KEEPALIVE int kd_default_level() { return kanji::level_number(kanji::kDefaultLevel); }

EMSCRIPTEN_KEEPALIVE double kd_longest_think_seconds() { return seconds_of(kanji::kLongestThink); }

EMSCRIPTEN_KEEPALIVE double kd_default_think_seconds() { return seconds_of(kanji::kDefaultThink); }
}
