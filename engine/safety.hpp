// Immediate wins and safe strokes: which strokes complete a pattern, and which keep every pattern two short.
#pragma once

#include <array>
#include <cstdint>

#include "engine/placed_patterns.hpp"
#include "engine/segments.hpp"

namespace kanji {

// A set is safe when every placed pattern misses at least two of its
// segments. From a safe set no stroke completes a kanji, and a stroke that
// leaves the set unsafe lets the opponent complete one at once.

// Strokes that complete some pattern now: the one missing segment of every
// pattern that misses exactly one.
constexpr std::uint64_t winning_strokes(std::uint64_t drawn) {
  std::uint64_t wins = 0;
  for (const std::uint64_t pattern : kPlacedPatterns) {
    const std::uint64_t missing = pattern & ~drawn;
    if (missing != 0 && (missing & (missing - 1)) == 0) wins |= missing;
  }
  return wins;
}

constexpr bool is_safe(std::uint64_t drawn) {
  for (const std::uint64_t pattern : kPlacedPatterns) {
    const std::uint64_t missing = pattern & ~drawn;
    if ((missing & (missing - 1)) == 0) return false;
  }
  return true;
}

// Strokes of a safe set that keep it safe: the undrawn ones outside every
// pattern that misses exactly two.
constexpr std::uint64_t safe_strokes(std::uint64_t drawn) {
  std::uint64_t endangered = 0;
  for (const std::uint64_t pattern : kPlacedPatterns) {
    const std::uint64_t missing = pattern & ~drawn;
    const std::uint64_t rest = missing & (missing - 1);
    if (rest != 0 && (rest & (rest - 1)) == 0) endangered |= missing;
  }
  return kAllSegments & ~drawn & ~endangered;
}

// The safe strokes of a safe set, and for each of them the strokes it takes
// away from the safe ones: the other two missing segments of each pattern
// that misses three including it (with s itself). The safe strokes after
// stroke s are then exactly safe & ~segment_bit(s) & ~taken[s].
struct SafeReplies {
  std::uint64_t safe;
  std::array<std::uint64_t, kSegmentCount> taken;
};

constexpr SafeReplies safe_replies(std::uint64_t drawn) {
  SafeReplies replies{0, {}};
  std::uint64_t endangered = 0;
  for (const std::uint64_t pattern : kPlacedPatterns) {
    const std::uint64_t missing = pattern & ~drawn;
    const std::uint64_t two_more = missing & (missing - 1);
    if (two_more == 0) continue;
    const std::uint64_t one_more = two_more & (two_more - 1);
    if (one_more == 0) {
      endangered |= missing;
    } else if ((one_more & (one_more - 1)) == 0) {
      // Each stroke's own bit comes along; safe_after removes it anyway.
      for (std::uint64_t rest = missing; rest != 0; rest &= rest - 1) {
        replies.taken[static_cast<std::size_t>(lowest_bit(rest))] |= missing;
      }
    }
  }
  replies.safe = kAllSegments & ~drawn & ~endangered;
  return replies;
}

constexpr std::uint64_t safe_after(const SafeReplies& replies, int segment) {
  return replies.safe & ~segment_bit(segment) & ~replies.taken[static_cast<std::size_t>(segment)];
}

static_assert(is_safe(0) && safe_strokes(0) == kAllSegments && winning_strokes(0) == 0);
static_assert(!is_safe(kPlacedPatterns[0] & (kPlacedPatterns[0] - 1)));

}  // namespace kanji
