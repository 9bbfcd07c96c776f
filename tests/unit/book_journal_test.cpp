// The book builder's journal: a stroke's line read back as written, a
// damaged line passed over rather than read as a wrong stroke, and a run
// that follows a cut-off write putting its strokes on lines of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/book/journal.hpp"

namespace kanji::book_builder {
namespace {

TEST(BookJournal, WritesAStrokeAsMThenTheKeyInTenHexDigitsThenTheSegment) {
  EXPECT_EQ(journal_line(0x24002417, 6), "M 0024002417 6\n");
  EXPECT_EQ(journal_line(0xFFFFFFFFFF, 39), "M ffffffffff 39\n");
}

TEST(BookJournal, ReadsWholeStrokeLinesOnly) {
  const struct {
    std::string_view line;
    std::optional<std::uint64_t> key;
    int segment;
  } cases[] = {
      {"M 0024002417 6", 0x24002417, 6},
      {"M ffffffffff 39", 0xFFFFFFFFFF, 39},
      {"M 00240024AB 0", 0x240024AB, 0},
      {"M 0024002417 40", std::nullopt, 0},  // no such segment
      {"M 0024002417 -1", std::nullopt, 0},
      {"M 0024002417 3x", std::nullopt, 0},
      {"M 0024002417", std::nullopt, 0},  // cut before the segment
      {"M 00240", std::nullopt, 0},
      {"M 0024002417 6 7", std::nullopt, 0},       // one field too many
      {"M 00240M 0024002417 6", std::nullopt, 0},  // a cut line run into the next
      {"M 00240zz417 6", std::nullopt, 0},
      {"M 10000000000 6", std::nullopt, 0},  // a bit off the grid
      {"X 0024002417 6", std::nullopt, 0},
      {"", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    const std::optional<JournalStroke> stroke = read_journal_line(c.line);
    ASSERT_EQ(stroke.has_value(), c.key.has_value()) << c.line;
    if (!stroke) continue;
    EXPECT_EQ(stroke->key, *c.key) << c.line;
    EXPECT_EQ(stroke->segment, c.segment) << c.line;
  }
}

TEST(BookJournal, PassesOverDamagedLinesAndACutOffLastOne) {
  std::istringstream in(
      "M 0000000003 5\n"
      "M 00000000\n"
      "M 0000000005 7\n"
      "M 0000000003 9\n"  // proved again: the later stroke counts
      "M 0000000006 3");  // no newline: its segment may be cut short
  const JournalRead read = read_journal(in);
  EXPECT_TRUE(read.cut_off);
  EXPECT_FALSE(read.failed);
  EXPECT_EQ(read.strokes.size(), 2U);
  EXPECT_EQ(read.strokes.at(0x3), 9);
  EXPECT_EQ(read.strokes.at(0x5), 7);

  std::istringstream whole("M 0000000003 5\n");
  EXPECT_FALSE(read_journal(whole).cut_off);
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BookJournal, AppendsAfterACutOffLineOnALineOfItsOwn) {
  const std::string path = ::testing::TempDir() + "book_journal_test.txt";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "M 0000000003 5\nM 00000";
  {
    Facts facts(path);
    EXPECT_EQ(facts.strokes(), 1U);
    facts.add_stroke(0x5, 7);
  }
  EXPECT_EQ(file_text(path), "M 0000000003 5\nM 00000\nM 0000000005 7\n");
  {
    Facts facts(path);
    int segment = -1;
    EXPECT_EQ(facts.claim(0x5, segment), Facts::Known::stroke);
    EXPECT_EQ(segment, 7);
    EXPECT_EQ(facts.claim(0x5, segment), Facts::Known::done);
    EXPECT_EQ(facts.claim(0x9, segment), Facts::Known::nothing);
  }
  EXPECT_EQ(file_text(path), "M 0000000003 5\nM 00000\nM 0000000005 7\n");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace kanji::book_builder
