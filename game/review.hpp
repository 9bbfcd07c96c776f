// A finished or unfinished game looked back on: each stroke's value for the
// player who drew it, before and after, and what that makes of the stroke.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/move_rules.hpp"
#include "engine/stroke_values.hpp"
#include "game/match.hpp"
#include "texts/words.hpp"

namespace kanji {

// What a stroke did to its player's chances, as far as the analysis proved.
enum class StrokeVerdict {
  kept_the_win,        // won before, and still won after (or it won)
  threw_the_win_away,  // won before, lost after: a mistake
  lost_anyway,         // lost before, and so after whatever was drawn
  not_known,           // some value was not proved within the budget
};

// The verdict of a stroke from its position's value before it and its own
// value after it, both for the player who drew it.
StrokeVerdict verdict_of(Value before, Value after);

// The verdict as the player reads it: "kept the win" and so on.
std::string_view verdict_words(StrokeVerdict verdict, const Words& words);

struct ReviewedStroke {
  Move stroke;
  Value before = Value::unknown;
  Value after = Value::unknown;
  StrokeVerdict verdict = StrokeVerdict::not_known;
};

// What a review may spend in all, over every position of the game.
struct ReviewLimits {
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  // 0: the deadline decides; otherwise the node budget of the whole review,
  // on one thread, so that the same game is reviewed the same on every run.
  std::uint64_t nodes = 0;
  // Once `*stop` is true, the review returns within a few thousand nodes.
  const std::atomic<bool>* stop = nullptr;
  int threads = kMostSearchThreads;
};

// Reviews games on one table, which keeps its proofs from one to the next.
class GameReviewer {
 public:
  // `known`: the table of known values; it must outlive the reviewer.
  explicit GameReviewer(std::size_t table_bytes = kDefaultTableBytes,
                        const KnownValues* known = &builtin_known_values())
      : analyser_(table_bytes, &builtin_book(), known) {}

  // One entry for each stroke of `match`, in order. The positions are
  // analysed from the last to the first: the later proofs, kept in the
  // table, shorten the earlier ones, and the budget they leave goes on.
  std::vector<ReviewedStroke> review(const Match& match, const ReviewLimits& limits);

 private:
  StrokeAnalyser analyser_;
};

}  // namespace kanji
