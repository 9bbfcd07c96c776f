// Reading, checking, writing and looking up the opening book.
#include "engine/opening_book.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/bits.hpp"
#include "engine/file_bytes.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "engine/segments.hpp"

// The book file's bytes, compiled in from engine/opening_book.bin.
extern const unsigned char kanji_builtin_book[];
extern const std::size_t kanji_builtin_book_bytes;

namespace kanji {

namespace {

constexpr std::array<char, 8> kMagic = {'K', 'D', 'B', 'O', 'O', 'K', '\0', '\0'};
// Word layout: bits 0-39 are the key, six bits from 40 the segment and six from 46 the answer
// count. Six bits hold up to 63, enough for 40 segments. For example, segment 5 with 3 answers is
// key | 5 << 40 | 3 << 46.
constexpr int kKeyBits = 40;
constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << kKeyBits) - 1;
constexpr int kSegmentShift = kKeyBits;
constexpr int kAnswersShift = 46;
constexpr std::uint64_t kSixBits = 63;
constexpr int kUsedBits = 52;

std::uint64_t key_of(std::uint64_t word) { return word & kKeyMask; }
int segment_of_word(std::uint64_t word) { return static_cast<int>(word >> kSegmentShift & kSixBits); }
std::size_t answer_count_of(std::uint64_t word) { return static_cast<std::size_t>(word >> kAnswersShift & kSixBits); }

// What is wrong with one entry, or nothing.
const char* entry_fault(std::uint64_t word) {
  const std::uint64_t key = key_of(word);
  const int segment = segment_of_word(word);
  if (word >> kUsedBits != 0) return "bits set that no field uses";
  if (segment >= kSegmentCount) return "a stroke off the grid";
  if ((key & ~kAllSegments) != 0) return "a position off the grid";
  if (canonical_key(key) != key) return "a position not in its smallest turn";
  if (count_bits(key) % 2 != 0) return "a position with Player 2 to move";
  if (count_bits(key) > kBookDeepest - 2) return "a position deeper than the book";
  if (!is_safe(key)) return "a position that is not safe";
  if ((safe_strokes(key) & segment_bit(segment)) == 0) return "a stroke that is not safe";
  const std::size_t answers = answer_count_of(word);
  // Zero answers is allowed. Otherwise there must be exactly one answer per safe reply of Player 2
  // after the stroke, because lookup indexes the answers by a reply's rank among those replies.
  if (answers != 0 && answers != static_cast<std::size_t>(count_bits(safe_strokes(key | segment_bit(segment))))) {
    return "answers that are not one for each safe reply";
  }
  return nullptr;
}

}  // namespace

struct BookReader {
  static OpeningBook make(const unsigned char* entries, std::size_t count, const unsigned char* answers,
                          std::size_t answer_count, std::uint64_t leaf_nodes, std::vector<std::uint32_t> starts) {
    OpeningBook book;
    book.entries_ = entries;
    book.count_ = count;
    book.answer_bytes_ = answers;
    book.answer_count_ = answer_count;
    book.leaf_nodes_ = leaf_nodes;
    book.answer_start_ = std::move(starts);
    return book;
  }
};

std::uint64_t book_checksum(std::string_view bytes) { return fnv1a_64(bytes); }

std::uint64_t OpeningBook::word(std::size_t index) const {
  return load_little_endian(entries_ + index * kBookEntryBytes, kBookEntryBytes);
}

BookEntry OpeningBook::entry(std::size_t index) const {
  const std::uint64_t w = word(index);
  BookEntry entry{key_of(w), segment_of_word(w), {}};
  const unsigned char* answers = answer_bytes_ + answer_start_[index];
  entry.answers.assign(answers, answers + answer_count_of(w));
  return entry;
}

// Lower-bound binary search, relying on read_book's check that keys strictly ascend. With keys 3,
// 7, 9 and key 7: middle 1 gives high 1, then middle 0 gives low 1, and the key there matches. Key
// 8 ends at index 2, whose key 9 differs, so the result is nothing.
std::optional<std::size_t> OpeningBook::find(std::uint64_t key) const {
  std::size_t low = 0;
  std::size_t high = count_;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (key_of(word(middle)) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == count_ || key_of(word(low)) != key) return std::nullopt;
  return low;
}

std::optional<int> OpeningBook::lookup(std::uint64_t drawn) const {
  const int strokes = count_bits(drawn);
  if (count_ == 0 || strokes % 2 != 0 || strokes > kBookDeepest) return std::nullopt;
  const std::uint64_t key = canonical_key(drawn);
  if (const std::optional<std::size_t> at = find(key))
    return turn_back(segment_of_word(word(*at)), turns_to_key(drawn, key));
  // Entries hold at most kBookDeepest - 2 strokes. So only a position of exactly kBookDeepest
  // strokes can be an entry plus its stroke and one reply.
  if (strokes != kBookDeepest) return std::nullopt;
  // An answer: the position less the entry's stroke and the reply to it.
  for (std::uint64_t first = drawn; first != 0; first &= first - 1) {
    const int stroke = lowest_bit(first);
    for (std::uint64_t second = drawn & ~segment_bit(stroke); second != 0; second &= second - 1) {
      const int reply = lowest_bit(second);
      const std::uint64_t before = drawn & ~segment_bit(stroke) & ~segment_bit(reply);
      const std::uint64_t before_key = canonical_key(before);
      const std::optional<std::size_t> at = find(before_key);
      if (!at) continue;
      const std::uint64_t w = word(*at);
      if (answer_count_of(w) == 0) continue;
      const std::uint64_t replies = safe_strokes(before_key | segment_bit(segment_of_word(w)));
      // A position that is its own turn may reach the key by more than one.
      for (int turns = 0; turns < kTurns; ++turns) {
        // The pair counts only if this turn takes the earlier position to the key and takes the
        // tried stroke onto the entry's stroke.
        if (rotate(before, turns) != before_key || segment_of_word(w) != turn_segment(stroke, turns)) continue;
        const int turned_reply = turn_segment(reply, turns);
        if ((replies & segment_bit(turned_reply)) == 0) continue;
        // The rank is the number of safe replies below the turned reply. With replies 3, 9 and 17
        // and turned reply 17, rank 2 picks the entry's third answer byte, which is in the entry's
        // turn.
        const int rank = count_bits(replies & (segment_bit(turned_reply) - 1));
        return turn_back(answer_bytes_[answer_start_[*at] + static_cast<std::size_t>(rank)], turns);
      }
    }
  }
  return std::nullopt;
}

// Player 2 to move means an odd count, at most one past the book's deepest. Each drawn stroke is
// removed in turn. The position counts as lost when the book's stroke for what is left, once
// drawn, gives a position with the same canonical key.
bool OpeningBook::proves_lost(std::uint64_t drawn) const {
  const int strokes = count_bits(drawn);
  if (count_ == 0 || strokes % 2 != 1 || strokes > kBookDeepest + 1) return false;
  const std::uint64_t key = canonical_key(drawn);
  for (std::uint64_t rest = drawn; rest != 0; rest &= rest - 1) {
    const std::uint64_t before = drawn & ~segment_bit(lowest_bit(rest));
    const std::optional<int> segment = lookup(before);
    // A position that is its own turn may have its winning stroke drawn in
    // another turn than the one lookup names.
    if (segment && canonical_key(before | segment_bit(*segment)) == key) return true;
  }
  return false;
}

// The checks run in order: length, magic, version, exact size, checksum, then each entry. The
// resulting book points into `bytes` rather than copying them.
BookRead read_book(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto refuse = [](std::string why) { return BookRead{std::nullopt, std::move(why)}; };
  if (bytes.size() < kBookHeaderBytes + kBookChecksumBytes) return refuse("too short for a book");
  if (std::memcmp(data, kMagic.data(), kMagic.size()) != 0) return refuse("not a book file");
  const std::uint64_t version = load_little_endian(data + 8, 4);
  if (version != kBookVersion) {
    return refuse("book version " + std::to_string(version) + ", expected " + std::to_string(kBookVersion));
  }
  const std::uint64_t count = load_little_endian(data + 12, 4);
  const std::uint64_t answer_count = load_little_endian(data + 16, 4);
  // Both counts come from 32-bit fields, so this sum cannot overflow. Two entries and three
  // answers need 32 + 16 + 3 + 8 = 59 bytes.
  const std::uint64_t expected = kBookHeaderBytes + count * kBookEntryBytes + answer_count + kBookChecksumBytes;
  if (bytes.size() != expected) {
    return refuse("the book should hold " + std::to_string(count) + " entries and " + std::to_string(answer_count) +
                  " answers in " + std::to_string(expected) + " bytes, not " + std::to_string(bytes.size()));
  }
  const std::size_t summed = bytes.size() - kBookChecksumBytes;
  if (load_little_endian(data + summed, kBookChecksumBytes) != book_checksum(bytes.substr(0, summed))) {
    return refuse("checksum mismatch");
  }
  const unsigned char* entries = data + kBookHeaderBytes;
  const unsigned char* answers = entries + count * kBookEntryBytes;
  std::vector<std::uint32_t> starts;
  starts.reserve(static_cast<std::size_t>(count));
  std::uint64_t next_answer = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t word = load_little_endian(entries + i * kBookEntryBytes, kBookEntryBytes);
    const std::string where = "entry " + std::to_string(i + 1) + ": ";
    // Strictly ascending keys rule out both disorder and duplicate keys, which find's binary
    // search needs.
    if (i > 0 && key_of(word) <= key_of(load_little_endian(entries + (i - 1) * kBookEntryBytes, kBookEntryBytes))) {
      return refuse(where + "out of order");
    }
    if (const char* fault = entry_fault(word)) return refuse(where + fault);
    // starts holds each entry's first answer index as a running total. The check below keeps the
    // total within answer_count before any answer byte is read.
    starts.push_back(static_cast<std::uint32_t>(next_answer));
    next_answer += answer_count_of(word);
    if (next_answer > answer_count) return refuse(where + "more answers than the book holds");
    for (std::uint64_t a = next_answer - answer_count_of(word); a < next_answer; ++a) {
      if (answers[a] >= kSegmentCount) return refuse(where + "an answer off the grid");
    }
  }
  if (next_answer != answer_count) return refuse("answers that no entry has");
  return {BookReader::make(entries, static_cast<std::size_t>(count), answers, static_cast<std::size_t>(answer_count),
                           load_little_endian(data + 24, 8), std::move(starts)),
          {}};
}

// Takes the entries by value so it can sort them by key. It checks neither duplicate keys nor
// invalid entries; read_book refuses a file with either.
std::string write_book(std::vector<BookEntry> entries, std::uint64_t leaf_nodes) {
  std::sort(entries.begin(), entries.end(), [](const BookEntry& a, const BookEntry& b) { return a.key < b.key; });
  std::size_t answer_count = 0;
  for (const BookEntry& entry : entries) answer_count += entry.answers.size();
  std::string out(kMagic.data(), kMagic.size());
  store_little_endian(out, kBookVersion, 4);
  store_little_endian(out, entries.size(), 4);
  store_little_endian(out, answer_count, 4);
  store_little_endian(out, 0, 4);
  store_little_endian(out, leaf_nodes, 8);
  for (const BookEntry& entry : entries) {
    store_little_endian(out,
                        entry.key | static_cast<std::uint64_t>(entry.segment) << kSegmentShift |
                            static_cast<std::uint64_t>(entry.answers.size()) << kAnswersShift,
                        kBookEntryBytes);
  }
  for (const BookEntry& entry : entries) out.append(entry.answers.begin(), entry.answers.end());
  // Appended last, over every byte written so far, which is what read_book checks.
  store_little_endian(out, book_checksum(out), kBookChecksumBytes);
  return out;
}

namespace {

struct Builtin {
  OpeningBook book;
  std::string error;
};

const Builtin& builtin() {
  // A function-local static: the built-in bytes are read and checked once, on the first call, and
  // both accessors share the result.
  static const Builtin checked = [] {
    BookRead read = read_book({reinterpret_cast<const char*>(kanji_builtin_book), kanji_builtin_book_bytes});
    // On failure the book is default-constructed with count_ zero, so lookup gives nothing and
    // proves_lost gives false. On success, error is empty.
    return Builtin{read.book ? std::move(*read.book) : OpeningBook{}, read.error};
  }();
  return checked;
}

}  // namespace

const OpeningBook& builtin_book() { return builtin().book; }
const std::string& builtin_book_error() { return builtin().error; }

}  // namespace kanji
