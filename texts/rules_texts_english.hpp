// The rules screen's texts in English: plain ASCII, so they read the same on
// every terminal whatever its encoding. Each stands where the Japanese text of
// the same name stands on the screen.
#pragma once

#include <string_view>

namespace kanji {

inline constexpr std::string_view kRulesHeadingEnglish = "[How to play]";
inline constexpr std::string_view kRulesGameIntroEnglish =
    "This program is a game in which two players compete by entering coordinates in turn.";
inline constexpr std::string_view kRulesDrawingEnglish =
    "A player draws a line by naming the coordinates of 2 points. A line cannot be drawn diagonally.";
inline constexpr std::string_view kRulesInputOrderEnglish =
    "The input is the x value, the y value, the x value and the y value, in this order, separated by the space key,";
inline constexpr std::string_view kRulesInputSeparatorEnglish = "or by a line break with the Enter key.";
inline constexpr std::string_view kRulesExampleEnglish =
    "For example, entering 1 1 2 1 draws the line as shown below. Entering 2 1 1 1 draws the same line.";
inline constexpr std::string_view kRulesWinningEnglish =
    "The players enter values in turn, and the player whose last stroke completes the kanji for mountain or for "
    "below, like those below, wins.";
inline constexpr std::string_view kRulesRotationEnglish =
    "Each kanji also counts in every shape turned in steps of 90 degrees, as shown next.";
inline constexpr std::string_view kRulesStartEnglish = "Press the Enter key to start the game";

}  // namespace kanji
