// The exact win/loss search for the player to move, bounded by a deadline.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/transposition_table.hpp"

namespace kanji {

// The value of a position for the player to move: win and loss are proved;
// unknown means the search ran out of time first.
enum class Value { win, loss, unknown };

struct SolveStats {
  std::uint64_t nodes = 0;  // positions searched, table hits included
};

// The most threads that one search runs on: two natively, one in a build
// without threads (the page's).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr int kMostSearchThreads = 1;
#else
inline constexpr int kMostSearchThreads = 2;
#endif

// A search that may take more threads first runs this many nodes on its
// own: most searches are over by then, sooner than a thread would start.
inline constexpr std::uint64_t kNodesBeforeMoreThreads = 8192;

// The search looks at the clock and the stop flag once every this many nodes.
inline constexpr std::uint64_t kNodesPerClockCheck = 4096;

// When a search gives up: at the deadline, once `stats.nodes` reaches
// `node_limit`, or once `*stop` or `*also_stop` is true, whichever comes
// first. (The second flag is a search's own, beside its caller's.)
struct SearchLimits {
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  std::uint64_t node_limit = std::numeric_limits<std::uint64_t>::max();
  const std::atomic<bool>* stop = nullptr;
  const std::atomic<bool>* also_stop = nullptr;
};

// The value for the player to move of a position without a completed kanji.
// An unsafe position is a win at once. In a safe one the players in effect
// take turns drawing safe strokes, and the player left without one loses:
// the search tries only safe strokes, in the order of order_strokes. It
// stores every value it proves in `table` and nothing when cut off.
// `stats.nodes` keeps counting across calls; the clock is read on entry and
// then whenever it reaches a multiple of kNodesPerClockCheck, and the node
// limit is compared at every node.
Value solve(std::uint64_t drawn, TranspositionTable& table, const SearchLimits& limits, SolveStats& stats);

// The hard level's search at the root of a safe position: its safe strokes
// solved one by one in the order of order_strokes, until one leaves the
// opponent lost (`winning`, else -1) or the limits cut the search off
// (`finished` false). `open`: the safe strokes not proved to lose.
struct RootSearch {
  int winning;
  std::uint64_t open;
  bool finished;
};
RootSearch search_root(std::uint64_t drawn, TranspositionTable& table, const SearchLimits& limits, SolveStats& stats);

// The same on `threads` threads sharing the table (the calling thread one of
// them), each taking the next stroke in that order: the first to prove a
// winning stroke stops the others; the others start only after
// kNodesBeforeMoreThreads. Which winning stroke it finds, and how
// many nodes it takes, depend on the threads' pace, so it is for searches
// that the clock ends, not a node limit. One thread: search_root.
RootSearch search_root(std::uint64_t drawn, TranspositionTable& table, const SearchLimits& limits, SolveStats& stats,
                       int threads);  // at most kMostSearchThreads

// The stroke that the table holds as winning in `drawn`, a safe position,
// from an earlier search that proved it won; nothing when it holds none.
// The stroke is safe in `drawn`: positions that share a table entry share
// their safe strokes, up to strokes that no pattern can change.
std::optional<int> stored_winning_stroke(std::uint64_t drawn, const TranspositionTable& table);

}  // namespace kanji
