// The module's rules: the winning shapes of the rules screen's picture and
// its example stroke, for the page's rules panel, which has its own words.
#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>

#include "core/kanji_patterns.hpp"
#include "web/module_api.hpp"
#include "web/stroke_code.hpp"

namespace {

// The stroke of the rules' example text: "1 1 2 1" (and "2 1 1 1").
constexpr kanji::Move kExampleStroke{1, 1, 2, 1};

// The shapes of the rules screen's picture (kShapePicture), where it draws
// them: 山 upright and 下 upright in the window at (1, 1), and 山 with its bar
// on the right, three quarter turns clockwise, in the window at (2, 2).
struct RulesShape {
  int pattern;
  kanji::WindowOrigin window;
};
constexpr std::array<RulesShape, 3> kRulesShapes = {{{0, {1, 1}}, {4, {1, 1}}, {3, {2, 2}}}};
static_assert(kanji::kanji_of(kRulesShapes[1].pattern) == kanji::Kanji::below);
static_assert(kanji::quarter_turns_of(kRulesShapes[2].pattern) == 3);

bool is_pattern(int pattern) { return pattern >= 0 && pattern < kanji::kKanjiPatternCount; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kd_rules_example_stroke() { return kanji::stroke_code(kExampleStroke); }

EMSCRIPTEN_KEEPALIVE int kd_rules_shape_count() { return static_cast<int>(kRulesShapes.size()); }

EMSCRIPTEN_KEEPALIVE int kd_rules_shape_pattern(int shape) {
  if (shape < 0 || shape >= kd_rules_shape_count()) return -1;
  return kRulesShapes[static_cast<std::size_t>(shape)].pattern;
}

EMSCRIPTEN_KEEPALIVE int kd_rules_shape_window(int shape) {
  if (shape < 0 || shape >= kd_rules_shape_count()) return -1;
  const kanji::WindowOrigin window = kRulesShapes[static_cast<std::size_t>(shape)].window;
  return window.x * 10 + window.y;
}

EMSCRIPTEN_KEEPALIVE int kd_pattern_kanji(int pattern) {
  if (!is_pattern(pattern)) return -1;
  return kanji::kanji_of(pattern) == kanji::Kanji::mountain ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE int kd_pattern_quarter_turns(int pattern) {
  return is_pattern(pattern) ? kanji::quarter_turns_of(pattern) : -1;
}

EMSCRIPTEN_KEEPALIVE int kd_pattern_stroke_count(int pattern) {
  return is_pattern(pattern) ? kanji::kKanjiPatterns[static_cast<std::size_t>(pattern)].segment_count : 0;
}

EMSCRIPTEN_KEEPALIVE int kd_pattern_stroke(int pattern, int index) {
  if (!is_pattern(pattern) || index < 0 || index >= kd_pattern_stroke_count(pattern)) return kanji::kNoStroke;
  const kanji::RelativeSegment s =
      kanji::kKanjiPatterns[static_cast<std::size_t>(pattern)].segments[static_cast<std::size_t>(index)];
  return kanji::stroke_code(kanji::Move{s.a, s.b, s.c, s.d});
}
}
