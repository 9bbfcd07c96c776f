#include "game/review.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/segments.hpp"

namespace kanji {

namespace {

using Clock = std::chrono::steady_clock;

// A value for the player to move, as the other player sees it.
Value for_the_other_player(Value value) {
  switch (value) {
    case Value::win:
      return Value::loss;
    case Value::loss:
      return Value::win;
    case Value::unknown:
      break;
  }
  return Value::unknown;
}

// What is left of the review's budget.
struct Budget {
  Clock::time_point deadline;
  std::uint64_t nodes;  // 0: the deadline decides
};

// One of `analyses` still to come gets an even share of what is left; at
// least one node, since a node budget of 0 would mean none at all.
ValueLimits share(const Budget& left, const ReviewLimits& limits, int analyses) {
  ValueLimits share;
  share.stop = limits.stop;
  share.threads = limits.threads;
  if (limits.nodes != 0) {
    share.nodes = std::max<std::uint64_t>(1, left.nodes / static_cast<std::uint64_t>(analyses));
    return share;
  }
  if (left.deadline == Clock::time_point::max()) return share;
  const Clock::time_point now = Clock::now();
  share.deadline = now + std::max(left.deadline - now, Clock::duration::zero()) / analyses;
  return share;
}

// The first `count` strokes of the game as a segment set.
std::uint64_t first_strokes(const Match& match, int count) {
  std::uint64_t drawn = 0;
  for (int index = 0; index < count; ++index) drawn |= segment_bit(segment_of(match.stroke(index).stroke));
  return drawn;
}

// What the analysis of the position before a stroke proved, for the player
// who draws the stroke: the position's value and the stroke's.
struct PositionValues {
  Value position = Value::unknown;
  Value stroke = Value::unknown;
};

}  // namespace

StrokeVerdict verdict_of(Value before, Value after) {
  if (before == Value::win && after == Value::win) return StrokeVerdict::kept_the_win;
  if (before == Value::win && after == Value::loss) return StrokeVerdict::threw_the_win_away;
  if (before == Value::loss) return StrokeVerdict::lost_anyway;
  return StrokeVerdict::not_known;
}

std::string_view verdict_words(StrokeVerdict verdict, const Words& words) {
  switch (verdict) {
    case StrokeVerdict::kept_the_win:
      return words.verdict_kept;
    case StrokeVerdict::threw_the_win_away:
      return words.verdict_threw;
    case StrokeVerdict::lost_anyway:
      return words.verdict_lost_anyway;
    case StrokeVerdict::not_known:
      break;
  }
  return words.verdict_not_known;
}

std::vector<ReviewedStroke> GameReviewer::review(const Match& match, const ReviewLimits& limits) {
  const int count = match.stroke_count();
  // The position before each stroke, and after the last one unless it won.
  std::vector<PositionValues> positions(static_cast<std::size_t>(count + (match.over() ? 0 : 1)));
  StrokeValues values;
  Budget left{limits.deadline, limits.nodes};
  for (int index = static_cast<int>(positions.size()) - 1; index >= 0; --index) {
    analyser_.analyse(first_strokes(match, index), share(left, limits, index + 1), values);
    left.nodes -= std::min(left.nodes, values.nodes());
    PositionValues& position = positions[static_cast<std::size_t>(index)];
    position.position = values.position_value();
    if (index < count) position.stroke = values.value(segment_of(match.stroke(index).stroke));
  }
  // AFTER is the next position's value seen from the other side, or where
  // that is not proved (or there is none: the winning stroke) the stroke's
  // own value as its position's analysis proved it; a stroke that wins
  // shows that its position was won.
  std::vector<ReviewedStroke> strokes(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) {
    const PositionValues& position = positions[static_cast<std::size_t>(index)];
    const std::size_t next = static_cast<std::size_t>(index + 1);
    ReviewedStroke& reviewed = strokes[static_cast<std::size_t>(index)];
    reviewed.stroke = match.stroke(index).stroke;
    reviewed.after = next < positions.size() ? for_the_other_player(positions[next].position) : Value::unknown;
    if (reviewed.after == Value::unknown) reviewed.after = position.stroke;
    reviewed.before = reviewed.after == Value::win ? Value::win : position.position;
    reviewed.verdict = verdict_of(reviewed.before, reviewed.after);
  }
  return strokes;
}

}  // namespace kanji
