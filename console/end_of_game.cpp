// Win announcement and the continue dialogue.
#include "console/end_of_game.hpp"

#include "console/board_view.hpp"
#include "console/computer_player.hpp"
#include "console/texts.hpp"
#include "core/kanji_patterns.hpp"
#include "core/segment_board.hpp"
#include "io/line_output.hpp"
#include "io/token_reader.hpp"

namespace kanji {

namespace {

void restart(GameState& state) {
  clear_board(segment_board);
  state.turn = 0;
  state.restart_pending = true;
}

}  // namespace

void check_game_end(GameState& state) {
  if (!find_completed_kanji(segment_board)) return;
  draw_board_between_empty_lines();
  // The winner entered this pass's stroke, so the prompt's parity names them.
  write_line(player1_to_move(state) ? kPlayer1Wins : kPlayer2Wins);
  // A game of the computer against itself has no one to ask.
  if (state.computer != nullptr && state.computer->plays_both()) {
    state.quit_requested = true;
    return;
  }
  write_line("");
  ask_continue(state);
}

void ask_continue(GameState& state) {
  write_line(kContinueQuestion);
  for (int answers = 0; answers < kMaxContinueAnswers; ++answers) {
    // After the end of input no token comes, and each remaining answer is
    // refused in turn, as an empty answer would be.
    const std::optional<Token> answer = read_token(standard_input());
    if (answer && is_single_character(*answer, 'y')) {
      restart(state);
      return;
    }
    if (answer && is_single_character(*answer, 'n')) {
      state.quit_requested = true;
      return;
    }
    write_line(kEnterAgain);
  }
  state.quit_requested = true;
}

}  // namespace kanji
