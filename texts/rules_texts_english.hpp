// The rules screen's texts in English: plain ASCII, so they read the same on
// every terminal whatever its encoding, and none over 79 columns, so that no
// line of the screen wraps on an 80-column terminal. Each stands where the
// Japanese text of the same name stands on the screen.
#pragma once

#include <string_view>

namespace kanji {

inline constexpr std::string_view kRulesHeadingEnglish = "[How to play]";
inline constexpr std::string_view kRulesGameIntroEnglish =
    "This is a game for two players, who compete by entering coordinates in turn.";
inline constexpr std::string_view kRulesDrawingEnglish =
    "A player draws a line by naming the coordinates of 2 points, never diagonally.";
inline constexpr std::string_view kRulesInputOrderEnglish =
    "The input is x, y, x and y values in this order, separated by the space key,";
inline constexpr std::string_view kRulesInputSeparatorEnglish = "or by a line break with the Enter key.";
inline constexpr std::string_view kRulesExampleEnglish =
    "For example, entering 1 1 2 1 draws the line below; so does entering 2 1 1 1.";
inline constexpr std::string_view kRulesWinningEnglish =
    "Whoever's last stroke completes a kanji for mountain or below, as shown, wins.";
inline constexpr std::string_view kRulesRotationEnglish =
    "Each kanji also counts turned in steps of 90 degrees, as shown next.";
inline constexpr std::string_view kRulesStartEnglish = "Press the Enter key to start the game";

}  // namespace kanji
