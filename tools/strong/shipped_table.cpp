// The shipped file written from the table, and the opening book checked whole against it.
#include "tools/strong/shipped_table.hpp"

#include <array>
#include <cstdio>
#include <memory>

#include "engine/bits.hpp"
#include "engine/known_values.hpp"
#include "engine/rotations.hpp"
#include "engine/safety.hpp"
#include "tools/strong/level_files.hpp"
#include "tools/strong/table_levels.hpp"

namespace kanji::strong {

// Each size's level is read whole, its won sets are counted by the set bits of its value words,
// and its lost canonical sets are listed. The lost count is the level's size minus the won count.
// A size that is negative, above kLargestListedSize, or not above the size before it stops the
// report with an error. Levels already read for earlier sizes are dropped.
ShipReport ship_known_values(const SafeSetIndex& index, const std::string& dir, const std::vector<int>& sizes,
                             const std::string& out) {
  ShipReport report;
  std::vector<LostSets> lists;
  for (const int size : sizes) {
    // The test against lists.back() makes the sizes strictly rising: for 2,4,4 the second 4 fails,
    // and so would 4,2.
    if (size < 0 || size > kLargestListedSize || (!lists.empty() && size <= lists.back().size)) {
      report.error = "sizes must rise, from 0 to " + std::to_string(kLargestListedSize);
      return report;
    }
    const SizeLayout layout(index, size);
    ValueBits values;
    if (!read_level(dir, layout, values, report.error)) return report;
    std::uint64_t won = 0;
    for (const std::uint64_t word : values) won += static_cast<std::uint64_t>(count_bits(word));
    lists.push_back(lost_canonical_sets(index, layout, values));
    // The coded length is left at 0 here and filled in below, once the writer has laid out the
    // whole file.
    report.sizes.push_back(ShippedSize{size, layout.count() - won, lists.back().ranks.size(), 0});
  }
  const std::string bytes = write_known_values(lists);
  // The coded lists' lengths, from the records the writer laid out.
  for (std::size_t i = 0; i < lists.size(); ++i) {
    std::uint64_t length = 0;
    // The length is four bytes at offset 8 of list i's record, lowest byte first. b runs from 3
    // down to 0, so the byte at offset 11 ends up highest. For example, bytes 0x10, 0x02, 0x00,
    // 0x00 give 0x0210 = 528.
    for (std::size_t b = 4; b-- > 0;) {
      length = length << 8 |
               static_cast<unsigned char>(bytes[kKnownValuesHeaderBytes + i * kKnownValuesRecordBytes + 8 + b]);
    }
    report.sizes[i].coded_bytes = length;
  }
  report.file_bytes = bytes.size();
  // The checksum covers every byte but the checksum field at the end of the file.
  report.checksum = known_values_checksum(bytes.substr(0, bytes.size() - kKnownValuesChecksumBytes));
  if (!write_text_file(out, bytes, report.error)) return report;
  report.ok = true;
  return report;
}

namespace {

// The levels 0 to 9 of the table, enough for every set the book reaches.
constexpr int kBookLevels = kBookDeepest + 2;

struct Levels {
  std::vector<std::unique_ptr<SizeLayout>> layouts;
  std::vector<ValueBits> values;
  // A set is looked up in the level of its own size, so its stroke count must be below the number
  // of levels loaded (kBookLevels).
  bool won(std::uint64_t set) const {
    const auto size = static_cast<std::size_t>(count_bits(set));
    return table_value(*layouts[size], values[size], set);
  }
};

std::string hex(std::uint64_t set) {
  char text[24];
  // The set is written as at least ten hex digits, padded with zeros, for the error messages.
  std::snprintf(text, sizeof text, "%010llx", static_cast<unsigned long long>(set));
  return text;
}

// Whether Player 1's stroke `segment` in `before` (safe, Player 1 to move)
// wins by the table: it completes a kanji, or leaves a safe set that is lost.
bool stroke_wins(const Levels& levels, std::uint64_t before, int segment) {
  // A stroke that completes a kanji wins outright, even though the set after it is not safe and
  // has no place in the table.
  if ((winning_strokes(before) & segment_bit(segment)) != 0) return true;
  const std::uint64_t after = before | segment_bit(segment);
  // Otherwise the stroke wins only if the set after it is safe and the table holds it as lost for
  // the player then to move.
  return is_safe(after) && !levels.won(after);
}

}  // namespace

// Levels 0 to kBookLevels - 1 are all loaded before any entry is checked, and a level that cannot
// be read ends the check with that error.
BookCheckReport check_book_against_table(const SafeSetIndex& index, const std::string& dir, const OpeningBook& book) {
  BookCheckReport report;
  Levels levels;
  for (int size = 0; size < kBookLevels; ++size) {
    levels.layouts.push_back(std::make_unique<SizeLayout>(index, size));
    levels.values.emplace_back();
    if (!read_level(dir, *levels.layouts.back(), levels.values.back(), report.error)) return report;
  }
  if (!book.lookup(0)) {
    report.error = "the empty grid is not in the book";
    return report;
  }
  for (std::size_t i = 0; i < book.size(); ++i) {
    const BookEntry entry = book.entry(i);
    ++report.entries;
    const std::string where =
        "entry " + std::to_string(i + 1) + " (" + hex(entry.key) + ", stroke " + std::to_string(entry.segment) + ")";
    if (!stroke_wins(levels, entry.key, entry.segment)) {
      report.error = where + ": the stroke leaves Player 2 a won set";
      return report;
    }
    const std::uint64_t after = entry.key | segment_bit(entry.segment);
    // Player 2's safe replies are walked lowest segment first, by clearing the lowest bit of rest
    // each round.
    const std::uint64_t replies = safe_strokes(after);
    std::size_t answer = 0;
    for (std::uint64_t rest = replies; rest != 0; rest &= rest - 1) {
      const std::uint64_t reply = after | segment_bit(lowest_bit(rest));
      // An entry with no answers needs every safe reply to be a book entry. An entry with answers
      // takes its answers in the same order as the replies, one per safe reply.
      if (entry.answers.empty()) {
        ++report.replies;
        if (!book.lookup(reply)) {
          report.error = where + ": the reply " + std::to_string(lowest_bit(rest)) + " leads out of the book";
          return report;
        }
        continue;
      }
      const int segment = entry.answers[answer++];
      ++report.answers;
      if (!stroke_wins(levels, reply, segment)) {
        report.error = where + ": the answer " + std::to_string(segment) + " to the reply " +
                       std::to_string(lowest_bit(rest)) + " leaves Player 2 a won set";
        return report;
      }
      // When the set after the answer is still safe, the answer did not complete a kanji, so the
      // solver goes on from that set; such sets are counted.
      if (is_safe(reply | segment_bit(segment))) ++report.takeovers;
    }
  }
  report.ok = true;
  return report;
}

}  // namespace kanji::strong
