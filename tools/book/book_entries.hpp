// The book's entries, gathered from the strokes the build proved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/opening_book.hpp"

namespace kanji::book_builder {

// The book of the strategy from `root`, found by the proved `strokes` (each
// position in its smallest turn): an entry for each position before the
// last two strokes of the book, the last of them with their answers;
// counted by depth in `by_depth`. Fails when a position is missing.
std::vector<BookEntry> collect_entries(const std::unordered_map<std::uint64_t, int>& strokes, std::uint64_t root,
                                       int root_segment, std::map<int, std::size_t>& by_depth);

}  // namespace kanji::book_builder
