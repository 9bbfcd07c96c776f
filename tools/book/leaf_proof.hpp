// The proof of a position past the book, as the engine makes it when the
// book ends: the hard level's root search from an empty default table,
// within the book's leaf budget, and when that falls short, within
// kSlowLeafFactor times it, to tell a slow proof from a wrong book.
#pragma once

#include <cstdint>

#include "engine/opening_book.hpp"

namespace kanji::book_builder {

inline constexpr std::uint64_t kSlowLeafFactor = 32;
inline constexpr std::uint64_t kSlowLeafNodes = kBookLeafNodes * kSlowLeafFactor;

// proved: within the leaf budget; proved_slowly: only within kSlowLeafNodes;
// lost: Player 1, to move, has no winning stroke; unknown: not settled
// within kSlowLeafNodes.
enum class Leaf { proved, proved_slowly, lost, unknown };

Leaf prove_leaf(std::uint64_t drawn);

}  // namespace kanji::book_builder
