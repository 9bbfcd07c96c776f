// The proof of a position past the book, within the leaf budget or beyond it.
#include "tools/book/leaf_proof.hpp"

#include "engine/engine.hpp"
#include "engine/solver.hpp"
#include "engine/transposition_table.hpp"
#include "tools/book/clock.hpp"

namespace kanji::book_builder {

Leaf prove_leaf(std::uint64_t drawn) {
  for (const std::uint64_t nodes : {kBookLeafNodes, kSlowLeafNodes}) {
    TranspositionTable fresh(kDefaultTableBytes);
    SolveStats stats;
    const RootSearch root = search_root(drawn, fresh, SearchLimits{Clock::time_point::max(), nodes, nullptr}, stats);
    if (root.winning >= 0) return nodes == kBookLeafNodes ? Leaf::proved : Leaf::proved_slowly;
    if (root.finished) return Leaf::lost;
  }
  return Leaf::unknown;
}

}  // namespace kanji::book_builder
