// The proof of a winning stroke, started again from the table at each checkpoint.
#include "tools/book/stroke_proof.hpp"

#include <optional>

#include "engine/segments.hpp"
#include "engine/solver.hpp"
#include "tools/book/clock.hpp"

namespace kanji::book_builder {

// The thread's table is made or loaded on the first call. Only a kept table gets a deadline, one
// checkpoint from now; otherwise the default limits are used.
int prove_stroke(std::uint64_t key, std::uint64_t task, KeptTable& kept, std::atomic<std::uint64_t>& nodes) {
  TranspositionTable& table = kept.table();
  for (;;) {
    SearchLimits limits;
    if (kept.kept()) limits.deadline = Clock::now() + kept.every();
    SolveStats stats;
    bool finished = true;
    int segment = -1;
    // The stored stroke is checked by solving the position after it: a loss for Player 2 to move
    // confirms it. A proved win leaves `segment` at -1 and `finished` true, so the root search
    // still runs.
    if (const std::optional<int> stored = stored_winning_stroke(key, table)) {
      const Value value = solve(key | segment_bit(*stored), table, limits, stats);
      if (value == Value::loss) segment = *stored;
      finished = value != Value::unknown;
    }
    if (finished && segment < 0) {
      const RootSearch root = search_root(key, table, limits, stats);
      finished = root.finished;
      segment = root.winning;
    }
    // Nodes are added even from a search that was cut off.
    nodes += stats.nodes;
    if (finished) return segment;
    // The search was cut off: the table is saved with `task`, and the loop starts again with a new
    // deadline on the same table.
    kept.save(task);
  }
}

}  // namespace kanji::book_builder
