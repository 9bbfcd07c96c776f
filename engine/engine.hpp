// The computer player: chooses a stroke at one of three levels within a thinking budget.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>

#include "core/move_rules.hpp"
#include "engine/known_values.hpp"
#include "engine/opening_book.hpp"
#include "engine/solver.hpp"
#include "engine/transposition_table.hpp"

namespace kanji {

enum class Level { easy, medium, hard };

// `stroke` is in normal form and always a legal, undrawn stroke. `value` is
// the verdict for the player to move: win means the stroke wins against any
// defence, loss that every stroke loses against perfect play, unknown that
// neither was proved.
struct EngineChoice {
  Move stroke;
  Value value;
};

// Playouts per candidate stroke at the medium level, and at the hard level
// when a node budget replaces the clock.
inline constexpr int kPlayoutsPerStroke = 64;

// The share of a hard choice's budget (its thinking time, or its nodes) that
// the solver gets at the root; playouts get the rest of the time when it
// proves nothing.
inline constexpr int kSolverSharePercent = 97;

// What one choice may spend. With `nodes` 0 the clock decides: the choice
// returns within `think` and a few milliseconds. Otherwise the hard level's
// search stops after that many nodes whatever the clock says, so that a
// seed gives the same strokes on every machine. Once `*stop` is true the
// choice returns at once, with a legal stroke that is no considered choice.
struct ThinkBudget {
  std::chrono::nanoseconds think;
  std::uint64_t nodes = 0;
  const std::atomic<bool>* stop = nullptr;
  // Under the clock the hard level's search runs on this many threads (up
  // to kMostSearchThreads) sharing the table; under a node budget on one.
  int threads = 1;
};

// Owns the transposition table, which keeps its proved values from move to
// move (they hold in every game).
class Engine {
 public:
  // Plays from `book` and `known` where they can (hard level only);
  // nullptr: none. The table's values are decoded at its first question.
  explicit Engine(std::size_t table_bytes = kDefaultTableBytes, const OpeningBook* book = &builtin_book(),
                  const KnownValues* known = &builtin_known_values());

  // A stroke for the player to move in `drawn`, a set without a completed
  // kanji. Every level takes an immediate win when there is one (value
  // win), and plays any stroke when none is safe (value loss). Otherwise:
  // easy: a random safe stroke.
  // medium: the safe stroke whose random playouts (kPlayoutsPerStroke each)
  //   win most often. The playouts are never cut short, so a seed gives the
  //   same strokes on every machine at easy and medium; they take a few ms.
  // hard: the book's stroke in a position of the book, at once; then, in a
  //   won position whose strokes the table of known values decides, the
  //   first stroke in the order of order_strokes that leaves the opponent
  //   lost, at once. Otherwise the solver's proved choice when it finishes within
  //   kSolverSharePercent of the budget: a winning stroke, or in a lost
  //   position (such as one book stroke after a position of the book) the
  //   stroke that leaves the opponent the fewest winning replies (the
  //   table's values counted without a search; a position the table holds
  //   lost is not searched).
  //   Otherwise playouts, for the rest of the time (or
  //   kPlayoutsPerStroke rounds under a node budget) among the strokes not
  //   proved to lose.
  EngineChoice choose(std::uint64_t drawn, Level level, const ThinkBudget& budget, std::mt19937_64& random);

  // Nodes the solver searched during the last call of choose.
  std::uint64_t last_nodes() const { return last_nodes_; }

 private:
  EngineChoice choose_hard(std::uint64_t drawn, std::chrono::steady_clock::time_point start, const ThinkBudget& budget,
                           std::mt19937_64& random);
  int hardest_for_opponent(std::uint64_t drawn, std::uint64_t safe, const SearchLimits& limits, SolveStats& stats);

  TranspositionTable table_;
  // The value of `drawn` for the player to move: the table's, else solved.
  Value known_or_solved(std::uint64_t drawn, const SearchLimits& limits, SolveStats& stats);

  const OpeningBook* book_;
  const KnownValues* known_;
  std::uint64_t last_nodes_ = 0;
};

}  // namespace kanji
