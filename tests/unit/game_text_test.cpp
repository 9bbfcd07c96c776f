// The game as text: strokes as four digits in normal form joined by '-',
// read back, and refused whole with the first bad stroke.
#include "game/game_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kanji {
namespace {

TEST(GameText, ReadsBackTheGameItWritesInNormalForm) {
  const GameTextRead read = read_game_text("2111-0100-4434");
  ASSERT_TRUE(read.match);
  EXPECT_EQ(write_game_text(*read.match), "1121-0001-3444");
  EXPECT_EQ(read.match->to_move(), Player::two);
  EXPECT_EQ(read.match->stroke(2).player, Player::one);

  const GameTextRead empty = read_game_text("");
  ASSERT_TRUE(empty.match);
  EXPECT_EQ(empty.match->stroke_count(), 0);
  EXPECT_EQ(write_game_text(Match{}), "");

  // 山 upright in the top-left window, won by Player 2's sixth stroke.
  const GameTextRead won = read_game_text("0102-0212-1011-1112-1222-2122");
  ASSERT_TRUE(won.match);
  ASSERT_TRUE(won.match->over());
  EXPECT_EQ(won.match->win()->winner, Player::two);
  EXPECT_EQ(write_game_text(*won.match), "0102-0212-1011-1112-1222-2122");
}

TEST(GameText, ABadTextIsRefusedWholeWithItsFirstBadStroke) {
  const std::string long_text = [] {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "0010-";
    return text;
  }();
  const struct {
    std::string text;
    int stroke;
    GameTextFault fault;
    std::string written;
  } cases[] = {
      {"1121-1121", 2, GameTextFault::already_drawn, "1121"},
      {"1121-0050", 2, GameTextFault::off_grid, "0050"},
      {"0011", 1, GameTextFault::not_neighbours, "0011"},
      {"0020", 1, GameTextFault::not_neighbours, "0020"},
      {"1121-112", 2, GameTextFault::not_four_digits, "112"},
      {"1121-", 2, GameTextFault::not_four_digits, ""},
      {"-", 1, GameTextFault::not_four_digits, ""},
      {"1121 0010", 1, GameTextFault::not_four_digits, "1121 0010"},
      {"+121", 1, GameTextFault::not_four_digits, "+121"},
      // A fault of the strokes before the malformed one comes first.
      {"1121-1121-x", 2, GameTextFault::already_drawn, "1121"},
      {"0102-0212-1011-1112-1222-2122-4344", 7, GameTextFault::after_the_win, "4344"},
      {long_text, 2, GameTextFault::already_drawn, "0010"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const GameTextRead read = read_game_text(c.text);
    EXPECT_FALSE(read.match);
    EXPECT_EQ(read.error.stroke, c.stroke);
    EXPECT_EQ(read.error.fault, c.fault);
    EXPECT_EQ(read.error.text, c.written);
  }
}

}  // namespace
}  // namespace kanji
