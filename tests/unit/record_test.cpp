// The record of a game: written in normal form, read back, and refused with the first bad stroke.
#include "game/record.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kanji {
namespace {

TEST(Record, WritesOneStrokeALineInNormalForm) {
  Match match;
  for (const Move& move : {Move{2, 1, 1, 1}, Move{0, 1, 0, 0}, Move{4, 4, 4, 3}}) match.play(move);
  EXPECT_EQ(write_record(match), "1 1 2 1\n0 0 0 1\n4 3 4 4\n");
  EXPECT_EQ(write_record(Match{}), "");
}

TEST(Record, ReadsBackTheSameGame) {
  // 山 upright in the top-left window, its last stroke by Player 2.
  const std::string text = "0 1 0 2\n0 2 1 2\n1 0 1 1\n1 1 1 2\n1 2 2 2\n2 1 2 2\n";
  const RecordRead read = read_record(text);
  ASSERT_TRUE(read.match);
  EXPECT_EQ(write_record(*read.match), text);
  ASSERT_TRUE(read.match->over());
  EXPECT_EQ(read.match->win()->winner, Player::two);

  // Words as the dialogue reads them: any whitespace, ends in either order.
  const RecordRead loose = read_record("  2 1\t1 1\r\n\n0 1\v0\f0 +4 004 4x 3");
  ASSERT_TRUE(loose.match);
  EXPECT_EQ(write_record(*loose.match), "1 1 2 1\n0 0 0 1\n4 3 4 4\n");
  EXPECT_EQ(loose.match->to_move(), Player::two);

  for (const char* empty : {"", " \n\t "}) {
    const RecordRead none = read_record(empty);
    ASSERT_TRUE(none.match);
    EXPECT_EQ(none.match->stroke_count(), 0);
  }
}

TEST(Record, ABadRecordIsRefusedWholeWithItsFirstBadStroke) {
  const struct {
    const char* text;
    int stroke;
    RecordFault fault;
    const char* word;
  } cases[] = {
      {"1 1 2 1\n4 0 5 0\n", 2, RecordFault::off_grid, ""},
      {"2147483648 0 1 0\n", 1, RecordFault::off_grid, ""},  // a number, but too large
      {"1 1 2 1\n0 0 1 1\n", 2, RecordFault::not_neighbours, ""},
      {"2 2 2 2\n", 1, RecordFault::not_neighbours, ""},
      {"0 0 2 0\n", 1, RecordFault::not_neighbours, ""},
      {"1 1 2 1\n0 0 1 0\n2 1 1 1\n", 3, RecordFault::already_drawn, ""},
      {"hello 1 2 1\n", 1, RecordFault::not_a_number, "hello"},
      {"1 1 2 1\n0 0 - 0\n9 9 9 9\n", 2, RecordFault::not_a_number, "-"},
      {"1 1 2 1\n0 0", 2, RecordFault::incomplete, ""},
      {"0 1 0 2\n0 2 1 2\n1 0 1 1\n1 1 1 2\n1 2 2 2\n2 1 2 2\n4 3 4 4\n", 7, RecordFault::after_the_win, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const RecordRead read = read_record(c.text);
    EXPECT_FALSE(read.match);
    EXPECT_EQ(read.error.stroke, c.stroke);
    EXPECT_EQ(read.error.fault, c.fault);
    EXPECT_EQ(read.error.word, c.word);
  }
}

}  // namespace
}  // namespace kanji
