// The game's own English texts: prompts, refusals and the continue dialogue.
#pragma once

#include <string_view>

namespace kanji {

// play_pass writes one of these two prompts each pass, Player 1's when the turn count is even.
inline constexpr std::string_view kPlayer1Prompt = "Player 1 Input";
inline constexpr std::string_view kPlayer2Prompt = "Player 2 Input";
// Shown for every stroke that validate_move refuses, whether off the grid or not between
// neighbouring dots; play_pass returns before counting the turn, so the same player enters again.
inline constexpr std::string_view kOutOfRangeMessage = "Out of range coordinates. Please enter coordinates again";
inline constexpr std::string_view kAlreadyEnteredMessage =
    "Those are the coordinates you already entered. Please enter coordinates again";
inline constexpr std::string_view kPlayer1Wins = "Player1 Win!";
inline constexpr std::string_view kPlayer2Wins = "Player2 Win!";
inline constexpr std::string_view kContinueQuestion = "Continue? (y/n)";
inline constexpr std::string_view kEnterAgain = "Enter again";

}  // namespace kanji
