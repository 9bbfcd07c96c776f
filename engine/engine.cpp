// The three levels of the computer player.
#include "engine/engine.hpp"

#include <limits>

#include "engine/bits.hpp"
#include "engine/move_order.hpp"
#include "engine/playouts.hpp"
#include "engine/random_pick.hpp"
#include "engine/safety.hpp"

namespace kanji {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPercent = 100;

EngineChoice choice(int segment, Value value) { return EngineChoice{segment_move(segment), value}; }

}  // namespace

Engine::Engine(std::size_t table_bytes, const OpeningBook* book, const KnownValues* known)
    : table_(table_bytes), book_(book), known_(known) {}

EngineChoice Engine::choose(std::uint64_t drawn, Level level, const ThinkBudget& budget, std::mt19937_64& random) {
  const Clock::time_point start = Clock::now();
  last_nodes_ = 0;
  const std::uint64_t undrawn = kAllSegments & ~drawn;
  const std::uint64_t wins = winning_strokes(drawn) & undrawn;
  if (wins != 0) return choice(pick_bit(random, wins), Value::win);
  const std::uint64_t safe = safe_strokes(drawn);
  if (safe == 0) return choice(pick_bit(random, undrawn), Value::loss);
  switch (level) {
    case Level::easy:
      return choice(pick_bit(random, safe), Value::unknown);
    case Level::medium:
      // A fixed number of playouts, whatever the clock says, so that a seed
      // gives the same game on every machine; they take a few milliseconds.
      return choice(best_by_playouts(drawn, safe, PlayoutBudget{kPlayoutsPerStroke, Clock::time_point::max()}, random),
                    Value::unknown);
    case Level::hard:
      if (book_ != nullptr) {
        if (const std::optional<int> segment = book_->lookup(drawn)) return choice(*segment, Value::win);
      }
      if (known_ != nullptr) {
        if (const std::optional<int> segment = known_->winning_stroke(drawn)) return choice(*segment, Value::win);
      }
      break;
  }
  return choose_hard(drawn, start, budget, random);
}

EngineChoice Engine::choose_hard(std::uint64_t drawn, Clock::time_point start, const ThinkBudget& budget,
                                 std::mt19937_64& random) {
  // Under a node budget the clock has no say; the playouts then run a fixed
  // number of rounds.
  SearchLimits solver_limits{Clock::time_point::max(), budget.nodes * kSolverSharePercent / kPercent, budget.stop};
  SearchLimits limits{Clock::time_point::max(), budget.nodes, budget.stop};
  PlayoutBudget playouts{kPlayoutsPerStroke, Clock::time_point::max(), budget.stop};
  if (budget.nodes == 0) {
    solver_limits.deadline = start + budget.think * kSolverSharePercent / kPercent;
    solver_limits.node_limit = limits.node_limit = SearchLimits{}.node_limit;
    limits.deadline = playouts.deadline = start + budget.think;
    playouts.rounds = std::numeric_limits<int>::max();
  }
  SolveStats stats;
  // One stroke of the book after one of its positions Player 2 is lost, and
  // so is a player in a position the table holds lost: no search needed.
  const bool known_lost =
      (book_ != nullptr && book_->proves_lost(drawn)) || (known_ != nullptr && known_->value(drawn) == Value::loss);
  const int threads = budget.nodes == 0 ? budget.threads : 1;
  const RootSearch root =
      known_lost ? RootSearch{-1, 0, true} : search_root(drawn, table_, solver_limits, stats, threads);
  if (root.winning >= 0) {
    last_nodes_ = stats.nodes;
    return choice(root.winning, Value::win);
  }
  if (root.open == 0) {
    const int segment = hardest_for_opponent(drawn, safe_strokes(drawn), limits, stats);
    last_nodes_ = stats.nodes;
    return choice(segment, Value::loss);
  }
  last_nodes_ = stats.nodes;
  return choice(best_by_playouts(drawn, root.open, playouts, random), Value::unknown);
}

Value Engine::known_or_solved(std::uint64_t drawn, const SearchLimits& limits, SolveStats& stats) {
  if (known_ != nullptr) {
    if (const std::optional<Value> value = known_->value(drawn)) return *value;
  }
  return solve(drawn, table_, limits, stats);
}

// In a lost position: the safe stroke after which the opponent has the
// fewest winning replies, counted by the solver within its limits; strokes
// after the first count cut off by them are left out. When no count finished,
// the stroke that leaves the opponent the most safe replies.
int Engine::hardest_for_opponent(std::uint64_t drawn, std::uint64_t safe, const SearchLimits& limits,
                                 SolveStats& stats) {
  const SafeReplies replies = safe_replies(drawn);
  int best = -1;
  int best_count = kSegmentCount + 1;
  int widest = lowest_bit(safe);
  for (std::uint64_t rest = safe; rest != 0; rest &= rest - 1) {
    const int segment = lowest_bit(rest);
    if (count_bits(safe_after(replies, segment)) > count_bits(safe_after(replies, widest))) widest = segment;
  }
  for (std::uint64_t rest = safe; rest != 0; rest &= rest - 1) {
    const int segment = lowest_bit(rest);
    const std::uint64_t after = drawn | segment_bit(segment);
    const std::uint64_t opponent_safe = safe_after(replies, segment);
    int winning = 0;
    bool finished = true;
    for (std::uint64_t reply = opponent_safe; reply != 0 && finished; reply &= reply - 1) {
      const Value ours = known_or_solved(after | segment_bit(lowest_bit(reply)), limits, stats);
      if (ours == Value::unknown) finished = false;
      if (ours == Value::loss) ++winning;
    }
    if (!finished) break;
    if (winning < best_count) {
      best = segment;
      best_count = winning;
    }
  }
  return best >= 0 ? best : widest;
}

}  // namespace kanji
