// Random playouts of the safe-stroke game, and choosing a stroke by their results.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>

namespace kanji {

// Plays random safe strokes from a safe set until a player has none, and
// gives true when the player to move at the start is the one left with a
// stroke: the winner under the rule that an unsafe stroke loses.
bool random_playout(std::uint64_t drawn, std::mt19937_64& random);

// A position of `strokes` random safe strokes played from the empty grid,
// or of fewer where the game ran out of safe strokes first.
std::uint64_t random_safe_position(int strokes, std::mt19937_64& random);

// How many playouts to run for each candidate stroke.
struct PlayoutBudget {
  int rounds;                                      // at most this many per candidate
  std::chrono::steady_clock::time_point deadline;  // and no new round after this
  const std::atomic<bool>* stop = nullptr;         // nor once this is true
};

// The candidate (a non-empty set of safe strokes) after which random play
// wins most often for the player to move, one playout per candidate a round
// until the budget is spent; ties go to the lower segment number. At least
// one round always runs.
int best_by_playouts(std::uint64_t drawn, std::uint64_t candidates, PlayoutBudget budget, std::mt19937_64& random);

}  // namespace kanji
