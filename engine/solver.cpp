// Negamax over safe strokes with a transposition table and a deadline.
#include "engine/solver.hpp"

#include <array>

#include "engine/bits.hpp"
#include "engine/move_order.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"

namespace kanji {

namespace {

// Below this many strokes a node first looks up each of its strokes in the
// table: one of them may be a known loss for the opponent, which saves the
// search of all strokes ordered before it.
constexpr int kFewestStrokesForChildProbes = 20;

class Search {
 public:
  Search(TranspositionTable& table, std::chrono::steady_clock::time_point deadline, SolveStats& stats)
      : table_(table), deadline_(deadline), stats_(stats) {}

  // The value for the player to move in a safe set, given in its four turns.
  Value value_of(const TurnedSets& turned) {
    const std::uint64_t drawn = turned.sets[0];
    if (++stats_.nodes % kNodesPerClockCheck == 0 && std::chrono::steady_clock::now() >= deadline_) {
      out_of_time_ = true;
    }
    if (out_of_time_) return Value::unknown;
    const std::uint64_t key = canonical_key(turned);
    bool win = false;
    if (table_.probe(key, win)) return win ? Value::win : Value::loss;

    const std::uint64_t first_node = stats_.nodes;
    const SafeReplies replies = safe_replies(drawn);
    const StrokeOrder order = order_strokes(replies);
    // No safe reply: the opponent loses at once; not worth a table entry.
    if (order.count > 0 && order.strokes[0].safe_after == 0) return Value::win;
    if (count_bits(drawn) < kFewestStrokesForChildProbes && has_known_winning_stroke(turned, order)) {
      table_.store(key, true, stats_.nodes - first_node + 1);
      return Value::win;
    }
    Value value = Value::loss;
    for (int i = 0; i < order.count; ++i) {
      const Value reply = value_of(turned_with(turned, order.strokes[static_cast<std::size_t>(i)].segment));
      if (reply == Value::unknown) return Value::unknown;
      if (reply == Value::loss) {
        value = Value::win;
        break;
      }
    }
    table_.store(key, value == Value::win, stats_.nodes - first_node + 1);
    return value;
  }

 private:
  // True when the table holds a loss for the opponent after one of the strokes.
  // The keys come first and their buckets are prefetched, so that the
  // lookups' cache misses overlap instead of following one another.
  bool has_known_winning_stroke(const TurnedSets& turned, const StrokeOrder& order) const {
    std::array<std::uint64_t, kSegmentCount> keys{};
    for (int i = 0; i < order.count; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      keys[at] = canonical_key(turned_with(turned, order.strokes[at].segment));
      table_.prefetch(keys[at]);
    }
    for (int i = 0; i < order.count; ++i) {
      bool opponent_wins = true;
      if (table_.probe(keys[static_cast<std::size_t>(i)], opponent_wins) && !opponent_wins) return true;
    }
    return false;
  }

  TranspositionTable& table_;
  std::chrono::steady_clock::time_point deadline_;
  SolveStats& stats_;
  bool out_of_time_ = false;
};

}  // namespace

Value solve(std::uint64_t drawn, TranspositionTable& table, std::chrono::steady_clock::time_point deadline,
            SolveStats& stats) {
  if (!is_safe(drawn)) return Value::win;
  if (std::chrono::steady_clock::now() >= deadline) return Value::unknown;
  Search search(table, deadline, stats);
  return search.value_of(turned_sets(drawn));
}

}  // namespace kanji
