// The value of every undrawn stroke of a position, proved one by one on one or two threads sharing a table.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/known_values.hpp"
#include "engine/opening_book.hpp"
#include "engine/solver.hpp"
#include "engine/transposition_table.hpp"

namespace kanji {

// What one analysis may spend, and on how many threads.
struct ValueLimits {
  // No search goes on after this.
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  // 0: the deadline decides. Otherwise the searches of all the strokes
  // together stop after this many nodes, on one thread whatever `threads`
  // says, so that the values and the node count are the same on every run
  // and machine (from the same table).
  std::uint64_t nodes = 0;
  // Once `*stop` is true, the analysis returns within a few thousand nodes.
  const std::atomic<bool>* stop = nullptr;
  // 1 to kMostSearchThreads; the calling thread is one of them.
  int threads = kMostSearchThreads;
};

// The values of one position's strokes as they are proved, for the player
// to move there. Filled by StrokeAnalyser::analyse on its threads; another
// thread may read it at any time meanwhile. A stroke's value, once proved,
// never changes until the next analysis begins.
class StrokeValues {
 public:
  StrokeValues() = default;
  StrokeValues(const StrokeValues&) = delete;
  StrokeValues& operator=(const StrokeValues&) = delete;

  // The position analysed, as drawn segments.
  std::uint64_t position() const { return position_.load(std::memory_order_acquire); }
  // Strokes proved to win for the player to move, and those proved to lose.
  std::uint64_t wins() const { return wins_.load(std::memory_order_acquire); }
  std::uint64_t losses() const { return losses_.load(std::memory_order_acquire); }
  // win, loss, or unknown while it is not proved; a drawn segment is unknown.
  Value value(int segment) const;
  // The position's own value for the player to move: win once some stroke
  // is proved to win, loss once every undrawn stroke is proved to lose.
  Value position_value() const;
  // The analysis has returned: what is unknown now stays so.
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // Nodes searched, counted when the analysis returns.
  std::uint64_t nodes() const { return nodes_.load(std::memory_order_acquire); }

 private:
  friend class StrokeAnalyser;
  void begin(std::uint64_t drawn);
  void prove(int segment, Value value);

  std::atomic<std::uint64_t> position_{0};
  std::atomic<std::uint64_t> wins_{0};
  std::atomic<std::uint64_t> losses_{0};
  std::atomic<std::uint64_t> nodes_{0};
  std::atomic<bool> finished_{false};
};

// Called with each stroke's value as it is proved, on one of the
// analysis's threads, one call at a time.
using ValueCallback = std::function<void(int segment, Value value)>;

// Owns the table, which keeps its proved values from one analysis to the
// next (they hold in every game); the threads of an analysis share it.
class StrokeAnalyser {
 public:
  // The book answers its own positions, and the table of known values the
  // positions of its sizes; nullptr: none.
  explicit StrokeAnalyser(std::size_t table_bytes = kDefaultTableBytes, const OpeningBook* book = &builtin_book(),
                          const KnownValues* known = &builtin_known_values());

  // Values every undrawn stroke of `drawn`, a set without a completed
  // kanji, for the player to move, into `values` (which it first clears),
  // calling `on_value` too when it is set:
  // - a stroke that completes a kanji wins, and one that leaves the
  //   opponent a stroke that does loses, without a search;
  // - the book answers its positions, and a position one stroke of the book
  //   after one of them is lost for Player 2 to move there;
  // - a stroke to a position that the table of known values decides has
  //   its value at once, and every stroke of a position it holds lost loses;
  // - every other stroke is solved, the cheapest proofs first: each stroke
  //   gets a node allowance that doubles each time it runs out, so a hard
  //   stroke holds up no easy one.
  // Returns when every stroke is proved or the limits cut the search off.
  // A second thread starts after kNodesBeforeMoreThreads, and once no
  // stroke is left for it, helps with one from the opponent's replies.
  // One analysis at a time; `on_value` must not throw.
  void analyse(std::uint64_t drawn, const ValueLimits& limits, StrokeValues& values,
               const ValueCallback& on_value = {});

 private:
  // The value of `segment`, leading to `after`, that needs no search, if
  // any: `wins` holds the strokes that complete a kanji.
  std::optional<Value> free_value(int segment, std::uint64_t after, std::uint64_t wins, bool known_lost) const;

  TranspositionTable table_;
  const OpeningBook* book_;
  const KnownValues* known_;
};

}  // namespace kanji
