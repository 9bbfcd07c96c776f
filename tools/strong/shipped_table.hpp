// From the pass's table: the file of lost sets that ships with the game, and the check of the opening book.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/opening_book.hpp"
#include "tools/strong/safe_set_index.hpp"

namespace kanji::strong {

struct ShippedSize {
  int size = 0;
  std::uint64_t lost_sets = 0;    // all of them, every turn
  std::uint64_t listed = 0;       // the smallest turns, listed
  std::uint64_t coded_bytes = 0;  // of its coded list
};

struct ShipReport {
  bool ok = false;
  std::string error;
  std::vector<ShippedSize> sizes;
  std::uint64_t file_bytes = 0;
  std::uint64_t checksum = 0;
};

// Reads the levels of `sizes` (ascending, at most kLargestListedSize) from
// the pass directory `dir` and writes the file to `out` (beside, then
// renamed).
ShipReport ship_known_values(const SafeSetIndex& index, const std::string& dir, const std::vector<int>& sizes,
                             const std::string& out);

struct BookCheckReport {
  bool ok = false;
  std::string error;            // the first disagreement, or what could not be read
  std::uint64_t entries = 0;    // entries whose stroke was checked
  std::uint64_t answers = 0;    // answers checked
  std::uint64_t replies = 0;    // Player 2's safe replies that lead to an entry of the book
  std::uint64_t takeovers = 0;  // sets after an answer, where the solver takes over one stroke later
};

// The whole certificate of `book` against the table in `dir`: the empty grid
// is in it; every entry's stroke leaves Player 2 a lost set; after it, each
// safe reply of Player 2 leads to an entry of the book, or the entry answers
// it, and the answer leaves Player 2 a lost set again (or completes a
// kanji), so that every position of 10 strokes the solver meets after it
// is a win for Player 1.
BookCheckReport check_book_against_table(const SafeSetIndex& index, const std::string& dir, const OpeningBook& book);

}  // namespace kanji::strong
