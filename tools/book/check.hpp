// The check: reads a book and, for each of its strokes (or a random sample
// of them), checks that every safe reply of Player 2 to the stroke leads to
// a position of the book or to one that the root search proves within the
// book's leaf budget. A position past the book that needs more than the
// budget is listed as slow, and is a failure only when kSlowLeafFactor
// times the budget does not prove it won either. Checked for every stroke,
// with the empty grid in the book, that proves the empty grid a win for
// Player 1: each stroke leaves Player 2 only replies after which Player 1
// has a proved win.
#pragma once

#include "tools/book/options.hpp"

namespace kanji::book_builder {

// Checks the book options.book: 0 when every stroke checked holds, 1 when
// one does not. Fails (status 1) when the book cannot be read or is not
// a whole book with the empty grid in it.
int check(const Options& options);

}  // namespace kanji::book_builder
