// The build's threads: each walks whole subtrees of Player 1's strategy.
#include "tools/book/subtree_walk.hpp"

#include <cstdio>
#include <vector>

#include "engine/bits.hpp"
#include "engine/opening_book.hpp"
#include "tools/book/position_text.hpp"
#include "tools/book/replies.hpp"
#include "tools/book/stroke_proof.hpp"

namespace kanji::book_builder {

namespace {

// The subtree that the kept table was building when the last run stopped,
// taken off the queue, or 0 when there is none to take up again.
std::uint64_t resumed_task(TaskQueue& tasks, KeptTable& kept) {
  if (!kept.kept()) return 0;
  std::uint64_t last = 0;
  kept.table(&last);
  return last != 0 && tasks.take_this(last) ? last : 0;
}

// The stroke of `key` from the facts or proved now, or -1 when its replies
// are seen to already or Player 1 has no winning stroke (then refuted).
int stroke_to_walk(SharedBuild& shared, KeptTable& kept, std::uint64_t key, std::uint64_t task) {
  int segment = -1;
  switch (shared.facts.claim(key, segment)) {
    case Facts::Known::done:
      return -1;
    case Facts::Known::stroke:
      return segment;
    case Facts::Known::nothing:
      break;
  }
  segment = prove_stroke(key, task, kept, shared.nodes);
  if (segment < 0) {
    shared.refuted.position = key;
    shared.refuted.found = true;
    return -1;
  }
  shared.facts.add_stroke(key, segment);
  return segment;
}

void build_subtree(SharedBuild& shared, KeptTable& kept, std::uint64_t task) {
  std::vector<std::uint64_t> stack{task};
  while (!stack.empty() && !shared.refuted.found) {
    const std::uint64_t key = stack.back();
    stack.pop_back();
    const int segment = stroke_to_walk(shared, kept, key, task);
    if (segment < 0 || count_bits(key) >= kBookDeepest) continue;
    for (const std::uint64_t reply : replies_after(key, segment)) stack.push_back(reply);
  }
}

}  // namespace

void build_subtrees(SharedBuild& shared, KeptTable& kept) {
  std::uint64_t task = resumed_task(shared.tasks, kept);
  bool resumed = task != 0;
  while (!shared.refuted.found && (resumed || shared.tasks.take(task))) {
    resumed = false;
    const Clock::time_point task_start = Clock::now();
    const std::uint64_t nodes_before = shared.nodes;
    build_subtree(shared, kept, task);
    std::printf("%8.0f s: the subtree of %s done in %.0f s, %.3g nodes; %zu strokes proved in all\n",
                seconds_since(shared.start), hex(task).c_str(), seconds_since(task_start),
                static_cast<double>(shared.nodes - nodes_before), shared.facts.strokes());
    std::fflush(stdout);
  }
}

}  // namespace kanji::book_builder
