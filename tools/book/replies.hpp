// The positions that Player 2's safe replies leave, as the build walks them.
#pragma once

#include <cstdint>
#include <vector>

namespace kanji::book_builder {

// The safe replies of Player 2 after Player 1 draws `segment` in `drawn`,
// each position in its smallest turn, ascending and each once.
std::vector<std::uint64_t> replies_after(std::uint64_t drawn, int segment);

}  // namespace kanji::book_builder
