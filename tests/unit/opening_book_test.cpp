// The opening book: its file read back, lookups in every turn, answers, and every kind of damage refused.
#include "engine/opening_book.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/bits.hpp"
#include "engine/engine.hpp"
#include "engine/playouts.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "engine/segments.hpp"

namespace kanji {
namespace {

// A safe position of `strokes` strokes in its smallest turn, with a safe stroke left.
std::uint64_t safe_key(int strokes, std::mt19937_64& random) {
  for (;;) {
    const std::uint64_t drawn = random_safe_position(strokes, random);
    if (count_bits(drawn) == strokes && safe_strokes(drawn) != 0) return canonical_key(drawn);
  }
}

// Entries with any safe stroke (the file knows nothing of who wins), the
// deepest with an answer for each safe reply: its lowest safe stroke.
std::vector<BookEntry> sample_entries() {
  std::mt19937_64 random(5);
  std::vector<BookEntry> entries{{0, 17, {}}};
  for (const int strokes : {2, 4, kBookDeepest - 2}) {
    const std::uint64_t key = safe_key(strokes, random);
    BookEntry entry{key, lowest_bit(safe_strokes(key)), {}};
    if (strokes == kBookDeepest - 2) {
      const std::uint64_t after = key | segment_bit(entry.segment);
      for (std::uint64_t rest = safe_strokes(after); rest != 0; rest &= rest - 1) {
        entry.answers.push_back(
            static_cast<std::uint8_t>(lowest_bit(safe_strokes(after | segment_bit(lowest_bit(rest))))));
      }
    }
    entries.push_back(entry);
  }
  return entries;
}

int turned(int segment, int turns) { return lowest_bit(rotate(segment_bit(segment), turns)); }

// True when `found`, for the position `drawn`, is `stroke` of the position
// `key` turned the way that takes `key` to `drawn`; a position that is its
// own turn (the empty grid) may take any of those ways.
bool turned_alike(std::optional<int> found, std::uint64_t drawn, std::uint64_t key, int stroke) {
  if (!found) return false;
  for (int turns = 0; turns < kTurns; ++turns) {
    if (rotate(key, turns) == drawn && turned(stroke, turns) == *found) return true;
  }
  return false;
}

TEST(OpeningBook, LooksUpEveryEntryAndAnswerInEachTurn) {
  const std::vector<BookEntry> entries = sample_entries();
  const std::string file = write_book(entries, kBookLeafNodes);
  const BookRead read = read_book(file);
  ASSERT_TRUE(read.book) << read.error;
  EXPECT_EQ(read.book->size(), entries.size());
  EXPECT_EQ(read.book->leaf_nodes(), kBookLeafNodes);
  for (const BookEntry& entry : entries) {
    for (int turns = 0; turns < kTurns; ++turns) {
      EXPECT_TRUE(
          turned_alike(read.book->lookup(rotate(entry.key, turns)), rotate(entry.key, turns), entry.key, entry.segment))
          << entry.key << " turned " << turns;
    }
    const std::uint64_t after = entry.key | segment_bit(entry.segment);
    std::size_t answer = 0;
    for (std::uint64_t rest = safe_strokes(after); rest != 0 && !entry.answers.empty(); rest &= rest - 1) {
      const std::uint64_t reply = after | segment_bit(lowest_bit(rest));
      for (int turns = 0; turns < kTurns; ++turns) {
        EXPECT_TRUE(
            turned_alike(read.book->lookup(rotate(reply, turns)), rotate(reply, turns), reply, entry.answers[answer]));
      }
      ++answer;
    }
    EXPECT_EQ(answer, entry.answers.size());
  }
  // Player 2 to move, or a position the book does not hold.
  EXPECT_FALSE(read.book->lookup(segment_bit(3)));
  std::mt19937_64 random(9);
  EXPECT_FALSE(read.book->lookup(safe_key(4, random)));
}

// The file with its checksum made right again after a change.
std::string resealed(std::string file) {
  const std::string body = file.substr(0, file.size() - kBookChecksumBytes);
  std::uint64_t sum = book_checksum(body);
  for (std::size_t i = 0; i < kBookChecksumBytes; ++i) {
    file[body.size() + i] = static_cast<char>(sum & 0xFFU);
    sum >>= 8;
  }
  return file;
}

TEST(OpeningBook, ADamagedFileIsRefusedWithItsReason) {
  const std::string good = write_book(sample_entries(), kBookLeafNodes);
  const std::size_t first_entry = kBookHeaderBytes;
  const std::size_t last_byte_of_second_entry = kBookHeaderBytes + 2 * kBookEntryBytes - 1;
  std::string flipped = good;
  flipped[first_entry + 9] = static_cast<char>(flipped[first_entry + 9] ^ 0x04);
  std::string swapped = good;
  std::swap_ranges(swapped.begin() + kBookHeaderBytes + kBookEntryBytes,
                   swapped.begin() + kBookHeaderBytes + 2 * kBookEntryBytes,
                   swapped.begin() + kBookHeaderBytes + 2 * kBookEntryBytes);
  std::string high_bits = good;
  high_bits[last_byte_of_second_entry] = static_cast<char>(0x80);
  std::string version = good;
  version[8] = 2;
  std::string odd = good;
  odd[first_entry] = 1;  // the empty grid's entry becomes one stroke, Player 2 to move
  const struct {
    const char* about;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"empty", "", "too short for a book"},
      {"cut inside the header", good.substr(0, 20), "too short for a book"},
      {"cut inside the entries", good.substr(0, good.size() - 20),
       "the book should hold 4 entries and " +
           std::to_string(good.size() - kBookHeaderBytes - 4 * kBookEntryBytes - kBookChecksumBytes) + " answers in " +
           std::to_string(good.size()) + " bytes, not " + std::to_string(good.size() - 20)},
      {"a byte more", good + '\0', ""},
      {"another file", "#!/bin/sh\necho not a book at all, just text\n", "not a book file"},
      {"a flipped bit", flipped, "checksum mismatch"},
      {"another version", resealed(version), "book version 2, expected 1"},
      {"entries out of order", resealed(swapped), "entry 3: out of order"},
      {"unused bits set", resealed(high_bits), "entry 2: bits set that no field uses"},
      {"Player 2 to move", resealed(odd), "entry 1: a position with Player 2 to move"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    const BookRead read = read_book(c.bytes);
    EXPECT_FALSE(read.book);
    if (!c.error.empty()) {
      EXPECT_EQ(read.error, c.error);
    }
    EXPECT_FALSE(read.error.empty());
  }
}

TEST(OpeningBook, TheHardLevelPlaysFromItAtOnceAndTheOthersDoNot) {
  const std::vector<BookEntry> entries = sample_entries();
  const std::string file = write_book(entries, kBookLeafNodes);
  const BookRead read = read_book(file);
  ASSERT_TRUE(read.book);
  const BookEntry& entry = entries[2];
  const std::uint64_t drawn = rotate(entry.key, 1);
  std::mt19937_64 random(3);
  Engine hard(std::size_t{1} << 20, &*read.book);
  const auto start = std::chrono::steady_clock::now();
  const EngineChoice choice = hard.choose(drawn, Level::hard, {std::chrono::seconds(10)}, random);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_EQ(choice.stroke, segment_move(turned(entry.segment, 1)));
  EXPECT_EQ(choice.value, Value::win);
  EXPECT_EQ(hard.last_nodes(), 0U);
  // Easy plays a random safe stroke, never looking at the book: over a few
  // seeds it draws another stroke.
  bool other = false;
  for (std::uint64_t seed = 0; seed < 20 && !other; ++seed) {
    std::mt19937_64 easy_random(seed);
    other = !(hard.choose(drawn, Level::easy, {std::chrono::seconds(1)}, easy_random).stroke == choice.stroke);
  }
  EXPECT_TRUE(other);
}

TEST(OpeningBook, TheBuiltInBookIsWholeAndOpensTheGame) {
  EXPECT_EQ(builtin_book_error(), "");
  ASSERT_GT(builtin_book().size(), 0U);
  EXPECT_EQ(builtin_book().leaf_nodes(), kBookLeafNodes);
  const std::optional<int> first = builtin_book().lookup(0);
  ASSERT_TRUE(first);
  // Every safe reply to the first stroke has an answer in the book.
  const std::uint64_t after = segment_bit(*first);
  for (std::uint64_t rest = safe_strokes(after); rest != 0; rest &= rest - 1) {
    EXPECT_TRUE(builtin_book().lookup(after | segment_bit(lowest_bit(rest)))) << lowest_bit(rest);
  }
}

}  // namespace
}  // namespace kanji
