// Negamax over safe strokes with a transposition table and a deadline.
#include "engine/solver.hpp"

#include <array>

#include "engine/bits.hpp"
#include "engine/move_order.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"

namespace kanji {

namespace {

// The rest of the game from a safe position depends only on its safe
// strokes S and on the live patterns, those that can still make one of them
// unsafe: patterns that miss at least two strokes of S and at most one other
// undrawn stroke (that one unsafe, so never drawn). A pattern missing two
// unsafe strokes is out of the game, since only strokes of S are drawn; so
// is one missing fewer than two of S, as a pattern endangers its strokes
// only once it misses two. A pattern never comes back to life, so a
// position's live patterns are among its parent's.
//
// Bit p of the set: placed pattern p, 0 to 71, in two words.
struct LivePatterns {
  std::array<std::uint64_t, 2> words;
};

constexpr int kPatternsPerWord = 64;

bool is_live(std::uint64_t pattern, std::uint64_t safe, std::uint64_t unsafe) {
  const std::uint64_t safe_missing = pattern & safe;
  const std::uint64_t unsafe_missing = pattern & unsafe;
  return (safe_missing & (safe_missing - 1)) != 0 && (unsafe_missing & (unsafe_missing - 1)) == 0;
}

// The live patterns of the position `drawn` with safe strokes `safe`, among
// the patterns of `candidates`.
LivePatterns live_patterns(std::uint64_t drawn, std::uint64_t safe, const LivePatterns& candidates) {
  const std::uint64_t unsafe = kAllSegments & ~drawn & ~safe;
  LivePatterns live{{0, 0}};
  for (std::size_t word = 0; word < 2; ++word) {
    for (std::uint64_t rest = candidates.words[word]; rest != 0; rest &= rest - 1) {
      const int bit = lowest_bit(rest);
      const std::size_t pattern = word * kPatternsPerWord + static_cast<std::size_t>(bit);
      if (is_live(kPlacedPatterns[pattern], safe, unsafe)) live.words[word] |= segment_bit(bit);
    }
  }
  return live;
}

inline constexpr LivePatterns kAllPatterns{
    {~std::uint64_t{0}, (std::uint64_t{1} << (kPlacedPatternCount - kPatternsPerWord)) - 1}};

// The strokes of the live patterns.
std::uint64_t live_segments(const LivePatterns& live) {
  std::uint64_t segments = 0;
  for (std::size_t word = 0; word < 2; ++word) {
    for (std::uint64_t rest = live.words[word]; rest != 0; rest &= rest - 1) {
      segments |= kPlacedPatterns[word * kPatternsPerWord + static_cast<std::size_t>(lowest_bit(rest))];
    }
  }
  return segments;
}

// A safe position as the search carries it. A safe stroke in no live
// pattern stays safe for good and changes no other stroke's safety: the game
// is the rest plus one single-stroke game for each such stroke, and two of
// those cancel (in a sum of such games the mover's win or loss depends only
// on whether their number is odd). So `safe` keeps at most one of them, the
// lowest, and counts the others as gone; the value stays as it is, and
// positions that differ only in them share a table entry.
struct Node {
  TurnedSets turned;
  std::uint64_t safe;
  LivePatterns live;
  std::uint64_t live_segments;
};

Node make_node(const TurnedSets& turned, std::uint64_t safe, const LivePatterns& candidates) {
  Node node{turned, safe, live_patterns(turned.sets[0], safe, candidates), 0};
  node.live_segments = live_segments(node.live);
  std::uint64_t isolated = safe & ~node.live_segments;
  if (count_bits(isolated) % 2 == 1) isolated &= isolated - 1;
  node.safe &= ~isolated;
  return node;
}

// The safe strokes and, for each, the ones it takes away: only live
// patterns that miss exactly three can take a safe stroke away.
SafeReplies replies_of(const Node& node) {
  SafeReplies replies{node.safe, {}};
  const std::uint64_t drawn = node.turned.sets[0];
  for (std::size_t word = 0; word < 2; ++word) {
    for (std::uint64_t rest = node.live.words[word]; rest != 0; rest &= rest - 1) {
      const std::uint64_t missing =
          kPlacedPatterns[word * kPatternsPerWord + static_cast<std::size_t>(lowest_bit(rest))] & ~drawn;
      const std::uint64_t two_more = missing & (missing - 1);
      const std::uint64_t one_more = two_more & (two_more - 1);
      if (one_more == 0 || (one_more & (one_more - 1)) != 0) continue;
      for (std::uint64_t bits = missing; bits != 0; bits &= bits - 1) {
        replies.taken[static_cast<std::size_t>(lowest_bit(bits))] |= missing;
      }
    }
  }
  return replies;
}

// The key: S and the drawn strokes of the live patterns. Two positions with
// the same key differ only in strokes that no longer matter, and so have the
// same value. Of the four rotations of the key, the smallest.
TableKey table_key(const Node& node) {
  TableKey best{node.safe, node.turned.sets[0] & node.live_segments};
  for (int turns = 1; turns < kTurns; ++turns) {
    const TableKey key{rotate(node.safe, turns),
                       node.turned.sets[static_cast<std::size_t>(turns)] & rotate(node.live_segments, turns)};
    if (key.safe < best.safe || (key.safe == best.safe && key.drawn < best.drawn)) best = key;
  }
  return best;
}

class Search {
 public:
  Search(TranspositionTable& table, std::chrono::steady_clock::time_point deadline, SolveStats& stats)
      : table_(table), deadline_(deadline), stats_(stats) {}

  // The value for the player to move in a safe position with this key.
  Value value_of(const Node& node, const TableKey& key) {
    if (++stats_.nodes % kNodesPerClockCheck == 0 && std::chrono::steady_clock::now() >= deadline_) {
      out_of_time_ = true;
    }
    if (out_of_time_) return Value::unknown;
    bool win = false;
    if (table_.probe(key, win)) return win ? Value::win : Value::loss;

    const std::uint64_t first_node = stats_.nodes;
    const StrokeOrder order = order_strokes(replies_of(node));
    // No safe reply: the opponent loses at once; not worth a table entry.
    if (order.count > 0 && order.strokes[0].safe_after == 0) return Value::win;
    // The strokes' positions and keys, with their buckets prefetched so that
    // the lookups' cache misses overlap; one of them may be a known loss for
    // the opponent, which saves the search of all strokes ordered before it.
    std::array<Node, kSegmentCount> children{};
    std::array<TableKey, kSegmentCount> keys{};
    for (int i = 0; i < order.count; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      const OrderedStroke& stroke = order.strokes[at];
      children[at] = make_node(turned_with(node.turned, stroke.segment), stroke.safe_after, node.live);
      keys[at] = table_key(children[at]);
      table_.prefetch(keys[at]);
    }
    for (int i = 0; i < order.count; ++i) {
      bool opponent_wins = true;
      if (table_.probe(keys[static_cast<std::size_t>(i)], opponent_wins) && !opponent_wins) {
        table_.store(key, true, stats_.nodes - first_node + 1);
        return Value::win;
      }
    }
    Value value = Value::loss;
    for (int i = 0; i < order.count; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      const Value reply = value_of(children[at], keys[at]);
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
  const Node root = make_node(turned_sets(drawn), safe_strokes(drawn), kAllPatterns);
  return search.value_of(root, table_key(root));
}

}  // namespace kanji
