// The four rotations of the grid as permutations of segment sets, and the rotation-canonical key.
#pragma once

#include <array>
#include <cstdint>

#include "engine/placed_patterns.hpp"
#include "engine/segments.hpp"

namespace kanji {

// A quarter turn clockwise on screen (y grows downwards) takes dot (x, y) to
// (4 - y, x): a horizontal stroke from (x, y) becomes the vertical one from
// (4 - y, x), a vertical stroke from (x, y) the horizontal one from (3 - y, x).
constexpr int turn_segment_clockwise(int segment) {
  const Move move = segment_move(segment);
  const std::int32_t last = kGridSize - 1;
  if (move.y1 == move.y2) return vertical_segment(last - move.y1, move.x1);
  return horizontal_segment(last - move.y2, move.x1);
}

inline constexpr int kTurns = 4;
inline constexpr int kSegmentBytes = (kSegmentCount + 7) / 8;

// kTurnTables[t][b][v]: where the bits v of byte b of a set go after t
// quarter turns. A rotation is then five lookups, OR-ed together.
using TurnTable = std::array<std::array<std::uint64_t, 256>, kSegmentBytes>;

inline constexpr std::array<TurnTable, kTurns> kTurnTables = [] {
  std::array<TurnTable, kTurns> tables{};
  for (int turns = 0; turns < kTurns; ++turns) {
    std::array<int, kSegmentCount> target{};
    for (int segment = 0; segment < kSegmentCount; ++segment) {
      int turned = segment;
      for (int t = 0; t < turns; ++t) turned = turn_segment_clockwise(turned);
      target[static_cast<std::size_t>(segment)] = turned;
    }
    for (int byte = 0; byte < kSegmentBytes; ++byte) {
      for (int value = 0; value < 256; ++value) {
        std::uint64_t bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int segment = byte * 8 + bit;
          if ((value >> bit & 1) != 0 && segment < kSegmentCount)
            bits |= segment_bit(target[static_cast<std::size_t>(segment)]);
        }
        tables[static_cast<std::size_t>(turns)][static_cast<std::size_t>(byte)][static_cast<std::size_t>(value)] = bits;
      }
    }
  }
  return tables;
}();

// The set turned `turns` quarter turns clockwise, 0 to 3.
constexpr std::uint64_t rotate(std::uint64_t set, int turns) {
  const TurnTable& table = kTurnTables[static_cast<std::size_t>(turns)];
  std::uint64_t turned = 0;
  for (int byte = 0; byte < kSegmentBytes; ++byte) {
    turned |= table[static_cast<std::size_t>(byte)][static_cast<std::size_t>(set >> (8 * byte) & 0xFFU)];
  }
  return turned;
}

// The same key for a set and its three turned copies: the smallest of the
// four. Mirror images get no shared key, because the mirror of 下 is no kanji.
constexpr std::uint64_t canonical_key(std::uint64_t set) {
  std::uint64_t key = set;
  for (int turns = 1; turns < kTurns; ++turns) {
    const std::uint64_t turned = rotate(set, turns);
    if (turned < key) key = turned;
  }
  return key;
}

// The segment turned `turns` quarter turns clockwise, and turned back.
constexpr int turn_segment(int segment, int turns) {
  for (int t = 0; t < turns; ++t) segment = turn_segment_clockwise(segment);
  return segment;
}
constexpr int turn_back(int segment, int turns) { return turn_segment(segment, (kTurns - turns) % kTurns); }

// The quarter turns that take `set` to `key`, one of its four turns (its
// canonical key, as a rule); 0 when `key` is none of them.
constexpr int turns_to_key(std::uint64_t set, std::uint64_t key) {
  for (int turns = 0; turns < kTurns; ++turns) {
    if (rotate(set, turns) == key) return turns;
  }
  return 0;
}

// A set in all four turns at once, index = quarter turns. A turn is a
// permutation, so adding a stroke to each copy is one OR each: the search
// keeps a position's four copies and gets each next key without the tables.
struct TurnedSets {
  std::array<std::uint64_t, kTurns> sets;
};

inline constexpr std::array<std::array<std::uint64_t, kSegmentCount>, kTurns> kTurnedSegments = [] {
  std::array<std::array<std::uint64_t, kSegmentCount>, kTurns> turned{};
  for (int turns = 0; turns < kTurns; ++turns) {
    for (int segment = 0; segment < kSegmentCount; ++segment) {
      turned[static_cast<std::size_t>(turns)][static_cast<std::size_t>(segment)] = rotate(segment_bit(segment), turns);
    }
  }
  return turned;
}();

constexpr TurnedSets turned_sets(std::uint64_t set) {
  TurnedSets turned{};
  for (int turns = 0; turns < kTurns; ++turns) turned.sets[static_cast<std::size_t>(turns)] = rotate(set, turns);
  return turned;
}

constexpr TurnedSets turned_with(const TurnedSets& turned, int segment) {
  TurnedSets with = turned;
  for (std::size_t turns = 0; turns < kTurns; ++turns) {
    with.sets[turns] |= kTurnedSegments[turns][static_cast<std::size_t>(segment)];
  }
  return with;
}

// canonical_key of the set whose four turns these are.
constexpr std::uint64_t canonical_key(const TurnedSets& turned) {
  std::uint64_t key = turned.sets[0];
  for (std::size_t turns = 1; turns < kTurns; ++turns) {
    if (turned.sets[turns] < key) key = turned.sets[turns];
  }
  return key;
}

constexpr bool rotations_permute_segments_and_patterns() {
  for (int segment = 0; segment < kSegmentCount; ++segment) {
    if (rotate(rotate(segment_bit(segment), 1), 3) != segment_bit(segment)) return false;
  }
  if (rotate(kAllSegments, 1) != kAllSegments) return false;
  for (const std::uint64_t pattern : kPlacedPatterns) {
    const std::uint64_t turned = rotate(pattern, 1);
    bool found = false;
    for (const std::uint64_t other : kPlacedPatterns) found = found || other == turned;
    if (!found) return false;
  }
  return true;
}

static_assert(turn_segment_clockwise(horizontal_segment(0, 0)) == vertical_segment(4, 0));
static_assert(turn_segment_clockwise(vertical_segment(0, 0)) == horizontal_segment(3, 0));
static_assert(canonical_key(turned_with(turned_sets(kPlacedPatterns[5]), 39)) ==
              canonical_key(kPlacedPatterns[5] | segment_bit(39)));
constexpr bool turning_back_undoes_turning() {
  for (int turns = 0; turns < kTurns; ++turns) {
    for (int segment = 0; segment < kSegmentCount; ++segment) {
      if (segment_bit(turn_segment(segment, turns)) != rotate(segment_bit(segment), turns)) return false;
      if (turn_back(turn_segment(segment, turns), turns) != segment) return false;
    }
  }
  return turns_to_key(rotate(kPlacedPatterns[5], 3), kPlacedPatterns[5]) == 1;
}

static_assert(turning_back_undoes_turning(),
              "a segment turned and turned back must be itself, and turned as its set is turned");
static_assert(rotations_permute_segments_and_patterns(),
              "a quarter turn must permute the segments and take every placed pattern to a placed pattern");

}  // namespace kanji
