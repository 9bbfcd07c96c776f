// Playouts: random safe strokes to the end of the game.
#include "engine/playouts.hpp"

#include <array>

#include "engine/bits.hpp"
#include "engine/random_pick.hpp"
#include "engine/safety.hpp"
#include "engine/segments.hpp"

namespace kanji {

// starter_to_move flips after each stroke, and the player to move with no safe stroke loses. With
// one safe stroke left, the starter draws it, the flag turns false, and the next pass returns
// true.
bool random_playout(std::uint64_t drawn, std::mt19937_64& random) {
  bool starter_to_move = true;
  for (;;) {
    const std::uint64_t safe = safe_strokes(drawn);
    if (safe == 0) return !starter_to_move;
    drawn |= segment_bit(pick_bit(random, safe));
    starter_to_move = !starter_to_move;
  }
}

std::uint64_t random_safe_position(int strokes, std::mt19937_64& random) {
  std::uint64_t drawn = 0;
  for (int i = 0; i < strokes; ++i) {
    const std::uint64_t safe = safe_strokes(drawn);
    // Stops early when the game ends, so the result may hold fewer strokes than asked.
    if (safe == 0) break;
    drawn |= segment_bit(pick_bit(random, safe));
  }
  return drawn;
}

int best_by_playouts(std::uint64_t drawn, std::uint64_t candidates, PlayoutBudget budget, std::mt19937_64& random) {
  std::array<int, kSegmentCount> wins{};
  for (int round = 0; round < budget.rounds; ++round) {
    // Stop and deadline are checked only from the second round on. Every candidate gets one
    // playout per round, so win counts compare directly.
    if (round > 0 && budget.stop != nullptr && budget.stop->load(std::memory_order_relaxed)) break;
    if (round > 0 && budget.deadline != std::chrono::steady_clock::time_point::max() &&
        std::chrono::steady_clock::now() >= budget.deadline)
      break;
    for (std::uint64_t rest = candidates; rest != 0; rest &= rest - 1) {
      const int segment = lowest_bit(rest);
      // After the stroke the opponent moves: a lost playout for them is a win for us.
      if (!random_playout(drawn | segment_bit(segment), random)) ++wins[static_cast<std::size_t>(segment)];
    }
  }
  // Starting at the lowest candidate and replacing only on strictly more wins leaves ties with the
  // lower segment.
  int best = lowest_bit(candidates);
  for (std::uint64_t rest = candidates; rest != 0; rest &= rest - 1) {
    const int segment = lowest_bit(rest);
    if (wins[static_cast<std::size_t>(segment)] > wins[static_cast<std::size_t>(best)]) best = segment;
  }
  return best;
}

}  // namespace kanji
