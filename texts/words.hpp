// The words of play for every front end, the full screen and the page, in
// English and Japanese: one table, so that a player meets the same words
// everywhere. "{}" stands where a name, a number or a stroke goes, in order.
// The page reads them from its module by their keys (kWordKeys).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "texts/rules_texts.hpp"
#include "texts/words_japanese.hpp"

namespace kanji {

// Every field is a std::string_view and nothing else. The static_assert below counts fields by
// size, and both tables fill them by position. So a new field needs its text in the same place in
// both tables and a key in kWordKeys.
struct Words {
  std::string_view player_one;
  std::string_view player_two;
  std::string_view you;
  // One blank in English, filled with a player word as in the words test.
  std::string_view to_move;
  // Two blanks in English, the second inside brackets.
  std::string_view is_computer;
  // One blank in English, inside brackets.
  std::string_view both_computer;
  // Two blanks in English: one before the colon, one in brackets.
  std::string_view legend_computer;
  std::string_view easy;
  std::string_view medium;
  std::string_view hard;
  // Four blanks in English. The words test matches blank counts between languages, not between
  // this field and thinking_nodes, which has three.
  std::string_view thinking;
  std::string_view thinking_nodes;
  std::string_view computer_thinking;
  // One blank in English.
  std::string_view wins;
  // Three blanks in English, one before "wins with" and two after it.
  std::string_view wins_with;
  std::string_view mountain;
  std::string_view below;
  std::string_view upright;
  std::string_view quarter_turn_clockwise;
  std::string_view half_turn;
  std::string_view quarter_turn_anticlockwise;
  // Two blanks: fill(drew, {"Player 2", "1 1 2 1"}) gives "Player 2 drew 1 1 2 1".
  std::string_view drew;
  // One blank each in this and the next two fields; the session test reads their kinds from
  // notices.
  std::string_view already_drawn;
  std::string_view not_neighbours;
  // The English text names the 0 to 4 range that the session test's 4050 leaves.
  std::string_view off_grid;
  // Two game-over texts with different advice: in English, this one names the n key, the next
  // names a new game or undo.
  std::string_view game_over_keys;
  std::string_view game_over;
  std::string_view wait_for_computer;
  // nothing_to_undo and nothing_to_redo have no blanks.
  std::string_view nothing_to_undo;
  std::string_view nothing_to_redo;
  std::string_view computer_plays_both;
  std::string_view undone;
  std::string_view redone;
  // new_game_started and new_game share the English "New game" yet keep separate keys, so each
  // language may word them apart.
  std::string_view new_game_started;
  // One blank in English, inside brackets.
  std::string_view computer_failed;
  std::string_view new_game;
  std::string_view undo;
  std::string_view redo;
  std::string_view rules;
  std::string_view after_win;
  // One blank in English, after "Typed:".
  std::string_view typed;
  // The key-help lines up to keys_analysis have no blanks.
  std::string_view keys_move;
  std::string_view keys_draw;
  std::string_view keys_mouse;
  std::string_view keys_type;
  std::string_view keys_undo_new;
  std::string_view keys_rules_quit;
  std::string_view keys_analysis;
  // One blank in English. The three words after it have the same English as value_wins,
  // value_loses and value_unknown, but keep their own keys.
  std::string_view analysis_for;
  std::string_view analysis_wins;
  std::string_view analysis_loses;
  std::string_view analysis_unknown;
  // No blanks; the English names the size 80 x 24.
  std::string_view too_small;
  // Two blanks each in this and rules_back, page number then page count, as in "Page 1 of 2".
  std::string_view rules_next;
  std::string_view rules_back;
  std::string_view tagline;
  std::string_view board;
  std::string_view language;
  std::string_view language_name;  // the language's own name, as its speakers write it
  std::string_view players;
  std::string_view mode_two;
  std::string_view mode_computer_two;
  std::string_view mode_computer_one;
  std::string_view mode_both;
  std::string_view level;
  std::string_view think;
  // One blank each in this and legend_two.
  std::string_view legend_one;
  std::string_view legend_two;
  // Three blanks in English; the second sits between quotation marks written as bytes.
  std::string_view bad_link;
  // The five phrases from here to after_the_win have no blanks.
  std::string_view not_four_digits;
  std::string_view leaves_the_grid;
  std::string_view joins_no_neighbours;
  std::string_view is_drawn_already;
  std::string_view after_the_win;
  // Three blanks in English, the first two joined by "=".
  std::string_view bad_query;
  std::string_view allowed_computer;
  std::string_view allowed_level;
  // One blank in English, the upper end of the range.
  std::string_view allowed_think;
  // No blanks; the range is written out in full.
  std::string_view allowed_seed;
  std::string_view allowed_lang;
  // One blank in English, the same upper end as allowed_think.
  std::string_view bad_think;
  // One blank in English.
  std::string_view drawn_by;
  std::string_view last_stroke;
  // No blanks; in English a comma and a space.
  std::string_view list_separator;
  // One blank in English.
  std::string_view winning_stroke;
  // Two adjacent literals that the compiler joins into one text. A comma lost between two entries
  // would join them the same way and shift every later word.
  std::string_view how_to_play_here;
  // Two blanks with only a space between them.
  std::string_view shape_label;
  // One blank in English.
  std::string_view example_label;
  std::string_view close_rules;
  std::string_view loading;
  std::string_view page_failed;
  std::string_view reload;
  std::string_view computer_unavailable;
  std::string_view try_again;
  std::string_view you_win;
  std::string_view computer_wins;
  // Two blanks each in this and computer_wins_with.
  std::string_view you_win_with;
  std::string_view computer_wins_with;
  // One blank in English.
  std::string_view computer_drew;
  std::string_view your_turn;
  std::string_view settings;
  std::string_view share;
  std::string_view link_copied;
  std::string_view link_not_copied;
  std::string_view start_playing;
  // This and the next two fields are each joined from several literals; only page_rules_how
  // carries two lines of its own with no blank.
  std::string_view page_rules_intro;
  std::string_view page_rules_how;
  std::string_view page_rules_win;
  std::string_view new_game_question;
  std::string_view game_goes_on;
  std::string_view rules_input;
  std::string_view rules_keys;
  std::string_view analysis;
  std::string_view value_wins;
  std::string_view value_loses;
  std::string_view value_unknown;
  std::string_view review;
  std::string_view keys_review;
  std::string_view review_keys;
  std::string_view reviewing;
  std::string_view review_start;
  // Two blanks in English, the stroke's number then the total.
  std::string_view review_stroke;
  // The four verdicts have no blanks.
  std::string_view verdict_kept;
  std::string_view verdict_threw;
  std::string_view verdict_lost_anyway;
  std::string_view verdict_not_known;
  std::string_view play_from_here;
};

// Positional: the n-th text fills the n-th field of Words, so the order must follow the struct
// exactly. The static_assert counts fields but not their order. A text left out would leave the
// last field value-initialised, which the words test's non-empty check catches for English only.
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
    "The computer is thinking\xE2\x80\xA6",
    "{} wins",
    "{} wins with {} {}",
    "\xE5\xB1\xB1",
    "\xE4\xB8\x8B",
    "upright",
    "turned a quarter turn clockwise",
    "turned upside down",
    "turned a quarter turn anticlockwise",
    "{} drew {}",
    "Already drawn: {}",
    "Not between neighbouring dots: {}",
    "Off the grid (coordinates are 0 to 4): {}",
    "The game is over: n for a new game",
    "The game is over: start a new game or undo.",
    "The computer is thinking: its stroke comes first",
    "Nothing to take back",
    "Nothing to put back",
    "The computer plays both players: nothing to take back or put back",
    "Taken back",
    "Put back",
    "New game",
    "The computer stopped ({}); it starts again at its next turn.",
    "New game",
    "Undo",
    "Redo",
    "Rules",
    "n: new game   q: quit",
    "Typed: {}",
    "Arrows, h j k l: move",
    "Space, Enter: draw the stroke",
    "Mouse: click where to draw",
    "Four numbers (1121): draw",
    "u: undo   r: redo   n: new game",
    "?: rules   q: quit",
    "a: analysis on or off",
    "Analysis, {} to move:",
    "wins",
    "loses",
    "not known yet",
    "Please enlarge the window to 80 x 24",
    "Page {} of {}: any key for the next",
    "Page {} of {}: any key for the board",
    "Complete \xE5\xB1\xB1 or \xE4\xB8\x8B with your stroke to win.",
    "Board",
    "Language",
    "English",
    "Players",
    "Two players on this device",
    "You are Player 1, the computer Player 2",
    "The computer is Player 1, you Player 2",
    "The computer against itself",
    "Level",
    "Thinking time (seconds)",
    "{}: solid line",
    "{}: dashed line",
    "Stroke {} of the link, \xE2\x80\x9C{}\xE2\x80\x9D, {}; the game starts on an empty board.",
    "is not four digits",
    "leaves the grid (each number is 0 to 4)",
    "does not join two neighbouring dots",
    "is drawn already",
    "comes after the winning stroke",
    "?{}={} is not {}, so the page ignores it.",
    "1, 2 or both",
    "easy, medium or hard",
    "a number of seconds from 0 to {}",
    "a whole number from 0 to 2^64 - 1",
    "en or ja",
    "The thinking time is a number of seconds from 0 to {}.",
    "drawn by {}",
    "the last stroke",
    ", ",
    "part of the winning {}",
    "On this page, click or tap between two neighbouring dots, or move with Tab or the arrow keys and press Enter. "
    "Each place is named by its four numbers, as in the example.",
    "{} {}",
    "The stroke {}",
    "Close the rules",
    "Loading\xE2\x80\xA6",
    "The page could not start: its module did not load. Check the connection, then reload the page.",
    "Reload",
    "The computer could not be loaded, or it stopped answering.",
    "Try again",
    "You win",
    "The computer wins",
    "You win with {} {}",
    "The computer wins with {} {}",
    "The computer drew {}.",
    "Your turn.",
    "Settings",
    "Share",
    "The link to this game is copied: send it to the other player.",
    "The link could not be copied; copy it from the address bar.",
    "Start playing",
    "Two players take turns, each drawing one line between two neighbouring dots of the 5 \xC3\x97 5 grid: across or "
    "down, never diagonally.",
    "Tap or click between two neighbouring dots to draw the line there. With a keyboard, Tab to the board, move with "
    "the arrow keys and press Enter or Space. Each place is named by four numbers, x y x y, read on the numbers along "
    "the top and the left of the board:",
    "Whoever's line completes \xE5\xB1\xB1 (mountain) or \xE4\xB8\x8B (below) inside any 3 \xC3\x97 3 square of dots "
    "wins. Each kanji also counts turned in steps of a quarter turn; these three, for example, win:",
    "The game is not over: start a new one? y: yes, any other key: no",
    "The game goes on",
    "Here, move the cursor with the arrow keys or h j k l and draw its stroke with Space or Enter; or click between "
    "two neighbouring dots; or type the four numbers of the stroke: x and y of one end, then x and y of the other.",
    "u takes a stroke back, r puts it back, n starts a new game, ? shows these rules and q ends the game.",
    "Analysis",
    "wins",
    "loses",
    "not known yet",
    "Review",
    "v: review the game",
    "\xE2\x86\x90 \xE2\x86\x92 step through the strokes; v or Esc ends the review",
    "Reviewing the game\xE2\x80\xA6",
    "Before the first stroke",
    "Stroke {} of {}",
    "kept the win",
    "threw the win away",
    "lost anyway",
    "not known",
    "Play from here",
};

// The same order as Words, each field taken from japanese_words. The words test checks that each
// text has as many blanks as its English counterpart and is valid UTF-8.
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
    japanese_words::kComputerThinking,
    japanese_words::kWins,
    japanese_words::kWinsWith,
    japanese_words::kMountain,
    japanese_words::kBelow,
    japanese_words::kUpright,
    japanese_words::kQuarterTurnClockwise,
    japanese_words::kHalfTurn,
    japanese_words::kQuarterTurnAnticlockwise,
    japanese_words::kDrew,
    japanese_words::kAlreadyDrawn,
    japanese_words::kNotNeighbours,
    japanese_words::kOffGrid,
    japanese_words::kGameOverKeys,
    japanese_words::kGameOver,
    japanese_words::kWaitForComputer,
    japanese_words::kNothingToUndo,
    japanese_words::kNothingToRedo,
    japanese_words::kComputerPlaysBoth,
    japanese_words::kUndone,
    japanese_words::kRedone,
    japanese_words::kNewGameStarted,
    japanese_words::kComputerFailed,
    japanese_words::kNewGame,
    japanese_words::kUndo,
    japanese_words::kRedo,
    japanese_words::kRules,
    japanese_words::kAfterWin,
    japanese_words::kTyped,
    japanese_words::kKeysMove,
    japanese_words::kKeysDraw,
    japanese_words::kKeysMouse,
    japanese_words::kKeysType,
    japanese_words::kKeysUndoNew,
    japanese_words::kKeysRulesQuit,
    japanese_words::kKeysAnalysis,
    japanese_words::kAnalysisFor,
    japanese_words::kAnalysisWins,
    japanese_words::kAnalysisLoses,
    japanese_words::kAnalysisUnknown,
    japanese_words::kTooSmall,
    japanese_words::kRulesNext,
    japanese_words::kRulesBack,
    japanese_words::kTagline,
    japanese_words::kBoard,
    japanese_words::kLanguage,
    japanese_words::kLanguageName,
    japanese_words::kPlayers,
    japanese_words::kModeTwo,
    japanese_words::kModeComputerTwo,
    japanese_words::kModeComputerOne,
    japanese_words::kModeBoth,
    japanese_words::kLevel,
    japanese_words::kThink,
    japanese_words::kLegendOne,
    japanese_words::kLegendTwo,
    japanese_words::kBadLink,
    japanese_words::kNotFourDigits,
    japanese_words::kLeavesTheGrid,
    japanese_words::kJoinsNoNeighbours,
    japanese_words::kIsDrawnAlready,
    japanese_words::kAfterTheWin,
    japanese_words::kBadQuery,
    japanese_words::kAllowedComputer,
    japanese_words::kAllowedLevel,
    japanese_words::kAllowedThink,
    japanese_words::kAllowedSeed,
    japanese_words::kAllowedLang,
    japanese_words::kBadThink,
    japanese_words::kDrawnBy,
    japanese_words::kLastStroke,
    japanese_words::kListSeparator,
    japanese_words::kWinningStroke,
    japanese_words::kHowToPlayHere,
    japanese_words::kShapeLabel,
    japanese_words::kExampleLabel,
    japanese_words::kCloseRules,
    japanese_words::kLoading,
    japanese_words::kPageFailed,
    japanese_words::kReload,
    japanese_words::kComputerUnavailable,
    japanese_words::kTryAgain,
    japanese_words::kYouWin,
    japanese_words::kComputerWins,
    japanese_words::kYouWinWith,
    japanese_words::kComputerWinsWith,
    japanese_words::kComputerDrew,
    japanese_words::kYourTurn,
    japanese_words::kSettings,
    japanese_words::kShare,
    japanese_words::kLinkCopied,
    japanese_words::kLinkNotCopied,
    japanese_words::kStartPlaying,
    japanese_words::kPageRulesIntro,
    japanese_words::kPageRulesHow,
    japanese_words::kPageRulesWin,
    japanese_words::kNewGameQuestion,
    japanese_words::kGameGoesOn,
    japanese_words::kRulesInput,
    japanese_words::kRulesKeys,
    japanese_words::kAnalysis,
    japanese_words::kValueWins,
    japanese_words::kValueLoses,
    japanese_words::kValueUnknown,
    japanese_words::kReview,
    japanese_words::kKeysReview,
    japanese_words::kReviewKeys,
    japanese_words::kReviewing,
    japanese_words::kReviewStart,
    japanese_words::kReviewStroke,
    japanese_words::kVerdictKept,
    japanese_words::kVerdictThrew,
    japanese_words::kVerdictLostAnyway,
    japanese_words::kVerdictNotKnown,
    japanese_words::kPlayFromHere,
};

// Each word's key, as the page names it, and where it stands in Words.
inline constexpr std::array<std::pair<std::string_view, std::string_view Words::*>, 127> kWordKeys = {{
    {"playerOne", &Words::player_one},
    {"playerTwo", &Words::player_two},
    {"you", &Words::you},
    {"toMove", &Words::to_move},
    {"isComputer", &Words::is_computer},
    {"bothComputer", &Words::both_computer},
    {"legendComputer", &Words::legend_computer},
    {"easy", &Words::easy},
    {"medium", &Words::medium},
    {"hard", &Words::hard},
    {"thinking", &Words::thinking},
    {"thinkingNodes", &Words::thinking_nodes},
    {"computerThinking", &Words::computer_thinking},
    {"wins", &Words::wins},
    {"winsWith", &Words::wins_with},
    {"mountain", &Words::mountain},
    {"below", &Words::below},
    {"upright", &Words::upright},
    {"quarterTurnClockwise", &Words::quarter_turn_clockwise},
    {"halfTurn", &Words::half_turn},
    {"quarterTurnAnticlockwise", &Words::quarter_turn_anticlockwise},
    {"drew", &Words::drew},
    {"alreadyDrawn", &Words::already_drawn},
    {"notNeighbours", &Words::not_neighbours},
    {"offGrid", &Words::off_grid},
    {"gameOverKeys", &Words::game_over_keys},
    {"gameOver", &Words::game_over},
    {"waitForComputer", &Words::wait_for_computer},
    {"nothingToUndo", &Words::nothing_to_undo},
    {"nothingToRedo", &Words::nothing_to_redo},
    {"computerPlaysBoth", &Words::computer_plays_both},
    {"undone", &Words::undone},
    {"redone", &Words::redone},
    {"newGameStarted", &Words::new_game_started},
    {"computerFailed", &Words::computer_failed},
    {"newGame", &Words::new_game},
    {"undo", &Words::undo},
    {"redo", &Words::redo},
    {"rules", &Words::rules},
    {"afterWin", &Words::after_win},
    {"typed", &Words::typed},
    {"keysMove", &Words::keys_move},
    {"keysDraw", &Words::keys_draw},
    {"keysMouse", &Words::keys_mouse},
    {"keysType", &Words::keys_type},
    {"keysUndoNew", &Words::keys_undo_new},
    {"keysRulesQuit", &Words::keys_rules_quit},
    {"keysAnalysis", &Words::keys_analysis},
    {"analysisFor", &Words::analysis_for},
    {"analysisWins", &Words::analysis_wins},
    {"analysisLoses", &Words::analysis_loses},
    {"analysisUnknown", &Words::analysis_unknown},
    {"tooSmall", &Words::too_small},
    {"rulesNext", &Words::rules_next},
    {"rulesBack", &Words::rules_back},
    {"tagline", &Words::tagline},
    {"board", &Words::board},
    {"language", &Words::language},
    {"languageName", &Words::language_name},
    {"players", &Words::players},
    {"modeTwo", &Words::mode_two},
    {"modeComputerTwo", &Words::mode_computer_two},
    {"modeComputerOne", &Words::mode_computer_one},
    {"modeBoth", &Words::mode_both},
    {"level", &Words::level},
    {"think", &Words::think},
    {"legendOne", &Words::legend_one},
    {"legendTwo", &Words::legend_two},
    {"badLink", &Words::bad_link},
    {"notFourDigits", &Words::not_four_digits},
    {"leavesTheGrid", &Words::leaves_the_grid},
    {"joinsNoNeighbours", &Words::joins_no_neighbours},
    {"isDrawnAlready", &Words::is_drawn_already},
    {"afterTheWin", &Words::after_the_win},
    {"badQuery", &Words::bad_query},
    {"allowedComputer", &Words::allowed_computer},
    {"allowedLevel", &Words::allowed_level},
    {"allowedThink", &Words::allowed_think},
    {"allowedSeed", &Words::allowed_seed},
    {"allowedLang", &Words::allowed_lang},
    {"badThink", &Words::bad_think},
    {"drawnBy", &Words::drawn_by},
    {"lastStroke", &Words::last_stroke},
    {"listSeparator", &Words::list_separator},
    {"winningStroke", &Words::winning_stroke},
    {"howToPlayHere", &Words::how_to_play_here},
    {"shapeLabel", &Words::shape_label},
    {"exampleLabel", &Words::example_label},
    {"closeRules", &Words::close_rules},
    {"loading", &Words::loading},
    {"pageFailed", &Words::page_failed},
    {"reload", &Words::reload},
    {"computerUnavailable", &Words::computer_unavailable},
    {"tryAgain", &Words::try_again},
    {"youWin", &Words::you_win},
    {"computerWins", &Words::computer_wins},
    {"youWinWith", &Words::you_win_with},
    {"computerWinsWith", &Words::computer_wins_with},
    {"computerDrew", &Words::computer_drew},
    {"yourTurn", &Words::your_turn},
    {"settings", &Words::settings},
    {"share", &Words::share},
    {"linkCopied", &Words::link_copied},
    {"linkNotCopied", &Words::link_not_copied},
    {"startPlaying", &Words::start_playing},
    {"pageRulesIntro", &Words::page_rules_intro},
    {"pageRulesHow", &Words::page_rules_how},
    {"pageRulesWin", &Words::page_rules_win},
    {"newGameQuestion", &Words::new_game_question},
    {"gameGoesOn", &Words::game_goes_on},
    {"rulesInput", &Words::rules_input},
    {"rulesKeys", &Words::rules_keys},
    {"analysis", &Words::analysis},
    {"valueWins", &Words::value_wins},
    {"valueLoses", &Words::value_loses},
    {"valueUnknown", &Words::value_unknown},
    {"review", &Words::review},
    {"keysReview", &Words::keys_review},
    {"reviewKeys", &Words::review_keys},
    {"reviewing", &Words::reviewing},
    {"reviewStart", &Words::review_start},
    {"reviewStroke", &Words::review_stroke},
    {"verdictKept", &Words::verdict_kept},
    {"verdictThrew", &Words::verdict_threw},
    {"verdictLostAnyway", &Words::verdict_lost_anyway},
    {"verdictNotKnown", &Words::verdict_not_known},
    {"playFromHere", &Words::play_from_here},
}};
// Holds only while Words has no member but std::string_view and no padding: 127 fields of one size
// equal 127 keys times that size. A field added without raising the array's 127 and adding a key
// fails to compile. Duplicate keys are caught by the words test, not here.
static_assert(sizeof(Words) == kWordKeys.size() * sizeof(std::string_view), "every word has its key");

// Only Language::japanese selects the Japanese table; english, the other enumerator, gets English.
constexpr const Words& words_for(Language language) {
  return language == Language::japanese ? kJapaneseWords : kEnglishWords;
}

// `pattern` with each "{}" replaced by the next of `values`, in order; a
// "{}" with no value left stays as it is.
inline std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  // Built one character or one value at a time; the pattern itself is never changed.
  std::string text;
  const std::string_view* next = values.begin();
  // A blank is filled only while a value is left. Once the values run out, each "{" and "}" is
  // copied like any other character.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // compare with a count running past the end compares only the shorter tail, so a lone "{" as
    // the last character does not match.
    if (pattern.compare(i, 2, "{}") == 0 && next != values.end()) {
      // The value is written to the output while i stays in the pattern, so a value holding "{}"
      // is never filled in itself.
      text += *next++;
      // Skips the blank's "}"; with the loop's own ++i, i moves two.
      ++i;
    } else {
      text += pattern[i];
    }
  }
  // Worked example: "{} and {}" with {"a"}. At i = 0 "a" is written and i moves to 2, then " and "
  // is copied. The second blank has no value, so its two characters are copied, giving "a and {}".
  return text;
}

}  // namespace kanji
