// Negamax over safe strokes with a transposition table and a deadline.
#include "engine/solver.hpp"

#include <algorithm>
#include <array>
#include <system_error>
#include <thread>
#include <vector>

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

inline constexpr LivePatterns kAllPatterns{
    {~std::uint64_t{0}, (std::uint64_t{1} << (kPlacedPatternCount - kPatternsPerWord)) - 1}};

// kTurnedPatterns[t][p]: placed pattern p turned t quarter turns.
inline constexpr std::array<std::array<std::uint64_t, kPlacedPatternCount>, kTurns> kTurnedPatterns = [] {
  std::array<std::array<std::uint64_t, kPlacedPatternCount>, kTurns> turned{};
  for (std::size_t turns = 0; turns < kTurns; ++turns) {
    for (std::size_t p = 0; p < kPlacedPatterns.size(); ++p) {
      turned[turns][p] = rotate(kPlacedPatterns[p], static_cast<int>(turns));
    }
  }
  return turned;
}();

// A safe position as the search carries it: its drawn strokes and the
// strokes of its live patterns, each in its four turns. A safe stroke in no
// live pattern stays safe for good and changes no other stroke's safety: the
// game is the rest plus one single-stroke game for each such stroke, and two
// of those cancel (in a sum of such games the mover's win or loss depends
// only on whether their number is odd). So `safe` keeps at most one of them,
// the lowest, and counts the others as gone; the value stays as it is, and
// positions that differ only in them share a table entry.
struct Node {
  TurnedSets turned;
  std::uint64_t safe;
  LivePatterns live;
  TurnedSets live_segments;
};

// kPatternsOfSegment[s]: the placed patterns that hold segment s.
inline constexpr std::array<LivePatterns, kSegmentCount> kPatternsOfSegment = [] {
  std::array<LivePatterns, kSegmentCount> patterns{};
  for (std::size_t p = 0; p < kPlacedPatterns.size(); ++p) {
    for (int segment = 0; segment < kSegmentCount; ++segment) {
      if ((kPlacedPatterns[p] & segment_bit(segment)) != 0) {
        patterns[static_cast<std::size_t>(segment)].words[p / kPatternsPerWord] |= std::uint64_t{1}
                                                                                   << (p % kPatternsPerWord);
      }
    }
  }
  return patterns;
}();

// Keeps the patterns of `live` that are live in the position; those that
// hold none of `changed` (the strokes that left the safe ones since `live`
// was right) are live still, without a look. The strokes of the live
// patterns are built anew when one was lost or `rebuild` asks for it.
void keep_live(Node& node, const LivePatterns& live, std::uint64_t changed, bool rebuild) {
  LivePatterns touched{{0, 0}};
  for (std::uint64_t rest = changed; rest != 0; rest &= rest - 1) {
    const LivePatterns& of = kPatternsOfSegment[static_cast<std::size_t>(lowest_bit(rest))];
    touched.words[0] |= of.words[0];
    touched.words[1] |= of.words[1];
  }
  node.live = live;
  const std::uint64_t unsafe = kAllSegments & ~node.turned.sets[0] & ~node.safe;
  bool lost = rebuild;
  for (std::size_t word = 0; word < 2; ++word) {
    for (std::uint64_t rest = live.words[word] & touched.words[word]; rest != 0; rest &= rest - 1) {
      const int bit = lowest_bit(rest);
      if (!is_live(kPlacedPatterns[word * kPatternsPerWord + static_cast<std::size_t>(bit)], node.safe, unsafe)) {
        node.live.words[word] &= ~segment_bit(bit);
        lost = true;
      }
    }
  }
  if (!lost) return;
  node.live_segments = TurnedSets{};
  for (std::size_t word = 0; word < 2; ++word) {
    for (std::uint64_t rest = node.live.words[word]; rest != 0; rest &= rest - 1) {
      const std::size_t pattern = word * kPatternsPerWord + static_cast<std::size_t>(lowest_bit(rest));
      for (std::size_t turns = 0; turns < kTurns; ++turns) {
        node.live_segments.sets[turns] |= kTurnedPatterns[turns][pattern];
      }
    }
  }
}

// The position `turned` with safe strokes `safe`, reached from `parent` (or
// from nothing, when `parent` is null).
Node make_node(const TurnedSets& turned, std::uint64_t safe, const Node* parent) {
  Node node{turned, safe, {{0, 0}}, {}};
  if (parent == nullptr) {
    keep_live(node, kAllPatterns, kAllSegments, true);
  } else {
    node.live_segments = parent->live_segments;
    keep_live(node, parent->live, parent->safe & ~safe, false);
  }
  std::uint64_t isolated = safe & ~node.live_segments.sets[0];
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
// same value. Of the four rotations of the key, the one with the smallest
// drawn part, then the smallest safe part; only rotations that tie on the
// drawn part need their safe part turned. `turns` gets the quarter turns
// that take the position to its key.
TableKey table_key(const Node& node, int& turns) {
  std::array<std::uint64_t, kTurns> drawn{};
  for (std::size_t t = 0; t < kTurns; ++t) drawn[t] = node.turned.sets[t] & node.live_segments.sets[t];
  TableKey best{node.safe, drawn[0]};
  turns = 0;
  for (std::size_t t = 1; t < kTurns; ++t) {
    if (drawn[t] > best.drawn) continue;
    const std::uint64_t safe = rotate(node.safe, static_cast<int>(t));
    if (drawn[t] < best.drawn || safe < best.safe) {
      best = TableKey{safe, drawn[t]};
      turns = static_cast<int>(t);
    }
  }
  return best;
}

// A segment of the position in its key's turn.
int in_key_turn(int segment, int turns) {
  return lowest_bit(kTurnedSegments[static_cast<std::size_t>(turns)][static_cast<std::size_t>(segment)]);
}

// The clock and the stop flag; the node limit is counted where nodes are.
bool out_of_limits(const SearchLimits& limits) {
  if (limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed)) return true;
  if (limits.also_stop != nullptr && limits.also_stop->load(std::memory_order_relaxed)) return true;
  return limits.deadline != std::chrono::steady_clock::time_point::max() &&
         std::chrono::steady_clock::now() >= limits.deadline;
}

class Search {
 public:
  Search(TranspositionTable& table, const SearchLimits& limits, SolveStats& stats)
      : table_(table), limits_(limits), stats_(stats) {}

  // The value for the player to move in a safe position with this key.
  // `turns` takes the position to its key.
  Value value_of(const Node& node, const TableKey& key, int turns) {
    if (++stats_.nodes >= limits_.node_limit) cut_off_ = true;
    if (stats_.nodes % kNodesPerClockCheck == 0 && out_of_limits(limits_)) cut_off_ = true;
    if (cut_off_) return Value::unknown;
    bool win = false;
    if (table_.probe(key, win)) return win ? Value::win : Value::loss;

    const std::uint64_t first_node = stats_.nodes;
    const StrokeOrder order = order_strokes(replies_of(node));
    // No safe reply: the opponent loses at once; not worth a table entry.
    if (order.count > 0 && order.strokes[0].safe_after == 0) return Value::win;
    // The strokes' positions and keys, with their buckets prefetched so that
    // the lookups' cache misses overlap; one of them may be a known loss for
    // the opponent, which saves the search of all strokes ordered before it.
    std::array<Node, kSegmentCount> children;
    std::array<TableKey, kSegmentCount> keys{};
    std::array<int, kSegmentCount> key_turns{};
    for (int i = 0; i < order.count; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      const OrderedStroke& stroke = order.strokes[at];
      children[at] = make_node(turned_with(node.turned, stroke.segment), stroke.safe_after, &node);
      keys[at] = table_key(children[at], key_turns[at]);
      table_.prefetch(keys[at]);
    }
    for (int i = 0; i < order.count; ++i) {
      bool opponent_wins = true;
      if (table_.probe(keys[static_cast<std::size_t>(i)], opponent_wins) && !opponent_wins) {
        table_.store(key, true, stats_.nodes - first_node + 1,
                     in_key_turn(order.strokes[static_cast<std::size_t>(i)].segment, turns));
        return Value::win;
      }
    }
    Value value = Value::loss;
    int best = -1;
    for (int i = 0; i < order.count; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      const Value reply = value_of(children[at], keys[at], key_turns[at]);
      if (reply == Value::unknown) return Value::unknown;
      if (reply == Value::loss) {
        value = Value::win;
        best = in_key_turn(order.strokes[at].segment, turns);
        break;
      }
    }
    table_.store(key, value == Value::win, stats_.nodes - first_node + 1, best);
    return value;
  }

 private:
  TranspositionTable& table_;
  const SearchLimits& limits_;
  SolveStats& stats_;
  bool cut_off_ = false;
};

}  // namespace

Value solve(std::uint64_t drawn, TranspositionTable& table, const SearchLimits& limits, SolveStats& stats) {
  if (!is_safe(drawn)) return Value::win;
  if (stats.nodes >= limits.node_limit || out_of_limits(limits)) return Value::unknown;
  Search search(table, limits, stats);
  const Node root = make_node(turned_sets(drawn), safe_strokes(drawn), nullptr);
  int turns = 0;
  const TableKey key = table_key(root, turns);
  return search.value_of(root, key, turns);
}

RootSearch search_root(std::uint64_t drawn, TranspositionTable& table, const SearchLimits& limits, SolveStats& stats) {
  const SafeReplies replies = safe_replies(drawn);
  const StrokeOrder order = order_strokes(replies);
  RootSearch root{-1, replies.safe, true};
  for (int i = 0; i < order.count; ++i) {
    const int segment = order.strokes[static_cast<std::size_t>(i)].segment;
    const Value reply = solve(drawn | segment_bit(segment), table, limits, stats);
    if (reply == Value::loss) {
      root.winning = segment;
      return root;
    }
    if (reply == Value::unknown) {
      root.finished = false;
      return root;
    }
    root.open &= ~segment_bit(segment);
  }
  return root;
}

RootSearch search_root(std::uint64_t drawn, TranspositionTable& table, const SearchLimits& limits, SolveStats& stats,
                       int threads) {
  threads = std::min(threads, kMostSearchThreads);
  if (threads <= 1) return search_root(drawn, table, limits, stats);
  SearchLimits solo = limits;
  solo.node_limit = std::min(limits.node_limit, stats.nodes + kNodesBeforeMoreThreads);
  const RootSearch quick = search_root(drawn, table, solo, stats);
  // What the quick search proved is in the table, for the threads to find.
  if (quick.finished || stats.nodes < solo.node_limit || solo.node_limit == limits.node_limit) return quick;
  const SafeReplies replies = safe_replies(drawn);
  const StrokeOrder order = order_strokes(replies);
  std::atomic<int> next{0};
  std::atomic<int> winning{-1};
  std::atomic<std::uint64_t> lost{0};  // strokes proved to lose
  std::atomic<bool> unfinished{false};
  std::atomic<bool> found{false};
  std::atomic<std::uint64_t> nodes{0};
  SearchLimits own = limits;
  own.also_stop = &found;
  const auto run = [&] {
    SolveStats thread_stats;
    thread_stats.nodes = stats.nodes;
    const std::uint64_t before = thread_stats.nodes;
    for (int i = next++; i < order.count && !found.load(std::memory_order_relaxed); i = next++) {
      const int segment = order.strokes[static_cast<std::size_t>(i)].segment;
      const Value reply = solve(drawn | segment_bit(segment), table, own, thread_stats);
      if (reply == Value::loss) {
        int none = -1;
        if (winning.compare_exchange_strong(none, segment)) found = true;
        break;
      }
      if (reply == Value::unknown) {
        unfinished = true;
        break;
      }
      lost.fetch_or(segment_bit(segment), std::memory_order_relaxed);
    }
    nodes.fetch_add(thread_stats.nodes - before, std::memory_order_relaxed);
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(run);
    } catch (const std::system_error&) {
      break;  // the threads that did start do the work
    }
  }
  run();
  for (std::thread& helper : helpers) helper.join();
  stats.nodes += nodes.load();
  RootSearch root{winning.load(), replies.safe & ~lost.load(), !unfinished.load()};
  if (root.winning >= 0) root.finished = true;
  return root;
}

std::optional<int> stored_winning_stroke(std::uint64_t drawn, const TranspositionTable& table) {
  if (!is_safe(drawn)) return std::nullopt;
  const Node root = make_node(turned_sets(drawn), safe_strokes(drawn), nullptr);
  int turns = 0;
  const TableKey key = table_key(root, turns);
  bool win = false;
  int best = -1;
  if (!table.probe(key, win, &best) || !win || best < 0) return std::nullopt;
  // Back from the key's turn to the position's own.
  return lowest_bit(rotate(segment_bit(best), (kTurns - turns) % kTurns));
}

}  // namespace kanji
