// The game by core's rules alone, for checking the engine's proofs: a plain recursion, and late positions it solves
// fast.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "core/kanji_patterns.hpp"
#include "core/segment_board.hpp"
#include "engine/bits.hpp"
#include "engine/playouts.hpp"
#include "engine/segments.hpp"

namespace kanji {

// The game itself, by core's rules only: the player to move wins when some
// stroke completes a kanji, or when some stroke leaves the opponent a lost
// position. Every undrawn stroke is tried; no table, no safe sets.
inline bool mover_wins(SegmentBoard& board, const std::vector<Move>& strokes) {
  for (const Move& move : strokes) {
    if (is_drawn(board, move)) continue;
    mark_drawn(board, move);
    const bool completes = find_completed_kanji(board);
    unmark_drawn(board, move);
    if (completes) return true;
  }
  for (const Move& move : strokes) {
    if (is_drawn(board, move)) continue;
    mark_drawn(board, move);
    const bool opponent_wins = mover_wins(board, strokes);
    unmark_drawn(board, move);
    if (!opponent_wins) return true;
  }
  return false;
}

inline std::vector<Move> legal_strokes() {
  std::vector<Move> strokes;
  for (std::int32_t x = 0; x < kGridSize; ++x) {
    for (std::int32_t y = 0; y < kGridSize; ++y) {
      if (x + 1 < kGridSize) strokes.push_back(Move{x, y, x + 1, y});
      if (y + 1 < kGridSize) strokes.push_back(Move{x, y, x, y + 1});
    }
  }
  return strokes;
}

inline SegmentBoard board_of(std::uint64_t drawn) {
  SegmentBoard board{};
  for (std::uint64_t rest = drawn; rest != 0; rest &= rest - 1) mark_drawn(board, segment_move(lowest_bit(rest)));
  return board;
}

// Safe positions of `fewest` to `fewest` + 5 strokes from random safe play,
// some of which then get one stroke more that may make them unsafe.
inline std::vector<std::uint64_t> late_positions(int count, std::uint64_t seed, int fewest = 16) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> positions;
  while (static_cast<int>(positions.size()) < count) {
    std::uint64_t drawn = random_safe_position(fewest + static_cast<int>(random() % 6), random);
    if (count_bits(drawn) < fewest) continue;
    if (random() % 4 == 0) drawn |= segment_bit(static_cast<int>(random() % kSegmentCount));
    if (!find_completed_kanji(board_of(drawn))) positions.push_back(drawn);
  }
  return positions;
}

}  // namespace kanji
