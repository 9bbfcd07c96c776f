// The full-screen board's words in English and Japanese: one set of texts
// per language, "{}" standing where a name, a number or a stroke goes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/rules_texts.hpp"
#include "tui/words_japanese.hpp"

namespace kanji {

// Both word sets below fill this by position, so a new field needs its text at the same place in
// both lists; inserting it in only one shifts every later text onto the wrong field.
struct Words {
  std::string_view player_one;
  std::string_view player_two;
  std::string_view you;
  std::string_view to_move;
  std::string_view is_computer;
  std::string_view both_computer;
  std::string_view legend_computer;
  std::string_view easy;
  std::string_view medium;
  std::string_view hard;
  // The English pattern has four blanks and thinking_nodes has three, so each caller's fill has to
  // pass values in the order the pattern expects; a missing value leaves "{}" on screen.
  std::string_view thinking;
  std::string_view thinking_nodes;
  std::string_view wins;
  std::string_view after_win;
  std::string_view drew;
  std::string_view already_drawn;
  std::string_view not_neighbours;
  std::string_view off_grid;
  std::string_view game_over;
  std::string_view wait_for_computer;
  std::string_view nothing_to_take_back;
  std::string_view taken_back;
  std::string_view new_game;
  std::string_view typed;
  std::string_view keys_move;
  std::string_view keys_draw;
  std::string_view keys_mouse;
  std::string_view keys_type;
  std::string_view keys_undo_new;
  std::string_view keys_rules_quit;
  std::string_view too_small;
  // The last rules page uses rules_back, because Session closes the rules on the key after the
  // last page.
  std::string_view rules_next;
  std::string_view rules_back;
};

// The blanks in each text must match the blanks in its Japanese counterpart in number and order,
// since the same fill call serves both.
inline constexpr Words kEnglishWords{
    "Player 1",
    "Player 2",
    "(you)",
    "{} to move",
    "{} is the computer ({})",
    "Both players are computers ({})",
    "{}: computer ({})",
    "easy",
    "medium",
    "hard",
    "{} is thinking {}  {} / {} s",
    "{} is thinking {}  {} s",
    "{} wins",
    "n: new game   q: quit",
    "{} drew {}",
    "Already drawn: {}",
    "Not between neighbouring dots: {}",
    "Off the grid (coordinates are 0 to 4): {}",
    "The game is over: n for a new game",
    "The computer is thinking",
    "Nothing to take back",
    "Taken back",
    "New game",
    "Typed: {}",
    "Arrows, h j k l: move",
    "Space, Enter: draw the stroke",
    "Mouse: click where to draw",
    "Four numbers (1121): draw",
    "u: undo   n: new game",
    "?: rules   q: quit",
    "Please enlarge the window to 80 x 24",
    "Page {} of {}: any key for the next",
    "Page {} of {}: any key for the board",
};

// These take the Japanese texts from japanese_words in the field order of Words.
inline constexpr Words kJapaneseWords{
    japanese_words::kPlayerOne,
    japanese_words::kPlayerTwo,
    japanese_words::kYou,
    japanese_words::kToMove,
    japanese_words::kIsComputer,
    japanese_words::kBothComputer,
    japanese_words::kLegendComputer,
    japanese_words::kEasy,
    japanese_words::kMedium,
    japanese_words::kHard,
    japanese_words::kThinking,
    japanese_words::kThinkingNodes,
    japanese_words::kWins,
    japanese_words::kAfterWin,
    japanese_words::kDrew,
    japanese_words::kAlreadyDrawn,
    japanese_words::kNotNeighbours,
    japanese_words::kOffGrid,
    japanese_words::kGameOver,
    japanese_words::kWaitForComputer,
    japanese_words::kNothingToTakeBack,
    japanese_words::kTakenBack,
    japanese_words::kNewGame,
    japanese_words::kTyped,
    japanese_words::kKeysMove,
    japanese_words::kKeysDraw,
    japanese_words::kKeysMouse,
    japanese_words::kKeysType,
    japanese_words::kKeysUndoNew,
    japanese_words::kKeysRulesQuit,
    japanese_words::kTooSmall,
    japanese_words::kRulesNext,
    japanese_words::kRulesBack,
};

// Any language other than Japanese gets English. The reference is to a constexpr object of static
// storage, so it stays valid for the whole program.
constexpr const Words& words_for(Language language) {
  return language == Language::japanese ? kJapaneseWords : kEnglishWords;
}

// `pattern` with each "{}" replaced by the next of `values`, in order; a
// "{}" with no value left stays as it is.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace kanji
