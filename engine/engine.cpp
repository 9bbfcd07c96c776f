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

// The share of the thinking time the hard level gives the solver at the root;
// playouts get the rest when it proves nothing.
constexpr int kSolverShareNumerator = 97;
constexpr int kSolverShareDenominator = 100;

EngineChoice choice(int segment, Value value) { return EngineChoice{segment_move(segment), value}; }

}  // namespace

Engine::Engine(std::size_t table_bytes) : table_(table_bytes) {}

EngineChoice Engine::choose(std::uint64_t drawn, Level level, std::chrono::nanoseconds think, std::mt19937_64& random) {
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
      return choice(best_by_playouts(drawn, safe, PlayoutBudget{kMediumPlayouts, Clock::time_point::max()}, random),
                    Value::unknown);
    case Level::hard:
      break;
  }
  return choose_hard(drawn, start, think, random);
}

EngineChoice Engine::choose_hard(std::uint64_t drawn, Clock::time_point start, std::chrono::nanoseconds think,
                                 std::mt19937_64& random) {
  const Clock::time_point end = start + think;
  const Clock::time_point solver_end = start + think * kSolverShareNumerator / kSolverShareDenominator;
  SolveStats stats;
  const SafeReplies replies = safe_replies(drawn);
  const StrokeOrder order = order_strokes(replies);
  // Strokes not yet proved to lose; the solver works through them in order.
  std::uint64_t open = replies.safe;
  for (int i = 0; i < order.count; ++i) {
    const int segment = order.strokes[static_cast<std::size_t>(i)].segment;
    const Value reply = solve(drawn | segment_bit(segment), table_, solver_end, stats);
    if (reply == Value::loss) {
      last_nodes_ = stats.nodes;
      return choice(segment, Value::win);
    }
    if (reply == Value::unknown) break;
    open &= ~segment_bit(segment);
  }
  if (open == 0) {
    const int segment = hardest_for_opponent(drawn, replies.safe, end, stats);
    last_nodes_ = stats.nodes;
    return choice(segment, Value::loss);
  }
  last_nodes_ = stats.nodes;
  return choice(best_by_playouts(drawn, open, PlayoutBudget{std::numeric_limits<int>::max(), end}, random),
                Value::unknown);
}

// In a lost position: the safe stroke after which the opponent has the
// fewest winning replies, counted by the solver until the deadline; strokes
// after the first count cut off by it are left out. When no count finished,
// the stroke that leaves the opponent the most safe replies.
int Engine::hardest_for_opponent(std::uint64_t drawn, std::uint64_t safe, Clock::time_point deadline,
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
      const Value ours = solve(after | segment_bit(lowest_bit(reply)), table_, deadline, stats);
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
