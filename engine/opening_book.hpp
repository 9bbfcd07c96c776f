// The opening book: for the computer as Player 1, a proved winning stroke in
// every position that its own strategy meets with at most kBookDeepest
// strokes, whatever Player 2 plays. From there on the solver proves every
// position of the strategy within kBookLeafNodes.
//
// The book file, all numbers little-endian:
//
//   | offset      | bytes | what                                            |
//   |-------------|-------|-------------------------------------------------|
//   | 0           | 8     | magic: "KDBOOK" and two zero bytes              |
//   | 8           | 4     | format version, kBookVersion                    |
//   | 12          | 4     | N, the number of entries                        |
//   | 16          | 4     | A, the number of answers                        |
//   | 20          | 4     | zero                                            |
//   | 24          | 8     | the leaf budget it was built for                |
//   | 32          | 8 N   | the entries, keys ascending, no key twice       |
//   | 32 + 8 N    | A     | the answers, one byte each                      |
//   | 32 + 8N + A | 8     | FNV-1a (64 bits) of every byte before it        |
//
// An entry is one 64-bit word:
//
//   | bits  | what                                                       |
//   |-------|------------------------------------------------------------|
//   | 0-39  | the drawn segments, turned to their smallest of four turns |
//   | 40-45 | the segment to draw there, in that same turn               |
//   | 46-51 | its answers: 0, or the number of safe replies of Player 2  |
//   | 52-63 | zero                                                       |
//
// An entry with answers, the last of the strategy before kBookDeepest
// strokes, is followed in the answers by one byte for each safe reply of
// Player 2 to its stroke, the replies in ascending segment order: the
// winning segment of Player 1 after that reply, in the entry's turn. The
// answers of the entries lie in the order of the entries.
//
// Every position of the book has Player 1 to move (an even number of
// strokes) and is safe, and every stroke in it is safe and undrawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kanji {

inline constexpr std::uint32_t kBookVersion = 1;
inline constexpr std::size_t kBookHeaderBytes = 32;
inline constexpr std::size_t kBookEntryBytes = 8;
inline constexpr std::size_t kBookChecksumBytes = 8;

// The most strokes of a position the book answers; entries have at most
// kBookDeepest - 2, and the answers take it the last two strokes further.
inline constexpr int kBookDeepest = 8;

// The solver's node budget within which every position that the strategy
// meets after the book (Player 1 to move) is proved, from an empty table of
// kDefaultTableBytes: about half a second on a 2-core Xeon of 2026, half
// the default thinking time.
inline constexpr std::uint64_t kBookLeafNodes = 750'000;

struct BookEntry {
  std::uint64_t key;                  // canonical_key of the drawn segments
  int segment;                        // the winning stroke in the key's turn
  std::vector<std::uint8_t> answers;  // empty, or one for each safe reply
};

// A checked book over bytes it does not own.
class OpeningBook {
 public:
  OpeningBook() = default;

  // The winning segment for Player 1 in `drawn` when the position, in any
  // of its four turns, is in the book or answered by it; turned back to
  // `drawn`'s own turn.
  std::optional<int> lookup(std::uint64_t drawn) const;
  // Whether `drawn` is a position of the book or answered by it, turned or
  // not, with its winning stroke drawn: Player 2 is to move there and loses
  // against Player 1's play.
  bool proves_lost(std::uint64_t drawn) const;

  std::size_t size() const { return count_; }
  std::size_t answers() const { return answer_count_; }
  std::uint64_t leaf_nodes() const { return leaf_nodes_; }
  BookEntry entry(std::size_t index) const;

 private:
  friend struct BookReader;
  // The entry of a canonical key, or nothing.
  std::optional<std::size_t> find(std::uint64_t key) const;
  std::uint64_t word(std::size_t index) const;

  const unsigned char* entries_ = nullptr;
  const unsigned char* answer_bytes_ = nullptr;
  std::size_t count_ = 0;
  std::size_t answer_count_ = 0;
  std::uint64_t leaf_nodes_ = 0;
  std::vector<std::uint32_t> answer_start_;  // for each entry, where its answers begin
};

// The book in `bytes`, which must outlive it, or what is wrong with them.
struct BookRead {
  std::optional<OpeningBook> book;
  std::string error;
};
BookRead read_book(std::string_view bytes);

// The file of these entries (in any order, no key twice) with this budget.
std::string write_book(std::vector<BookEntry> entries, std::uint64_t leaf_nodes);

// FNV-1a, 64 bits.
std::uint64_t book_checksum(std::string_view bytes);

// The book compiled into the program, checked at its first use; an empty
// book, and the reason in builtin_book_error(), when its bytes are damaged.
const OpeningBook& builtin_book();
const std::string& builtin_book_error();

}  // namespace kanji
