// The turn loop and the reading of one stroke.
#include "console/turn_loop.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "console/board_view.hpp"
#include "console/computer_player.hpp"
#include "console/end_of_game.hpp"
#include "console/texts.hpp"
#include "core/notation.hpp"
#include "core/segment_board.hpp"
#include "io/line_output.hpp"
#include "io/token_reader.hpp"

namespace kanji {

namespace {

constexpr std::size_t kTokensPerMove = 4;

void refuse(std::string_view message) {
  write_line("");
  write_line(message);
}

// The computer's stroke, shown on the line below its prompt where a player's
// typing would stand.
Move computer_stroke(ComputerPlayer& computer) {
  const Move stroke = computer.choose(segment_board);
  write_line(move_text(stroke));
  return stroke;
}

}  // namespace

std::optional<Move> read_move() {
  std::array<Token, kTokensPerMove> tokens;
  for (Token& token : tokens) {
    std::optional<Token> next = read_token(standard_input());
    if (!next) return std::nullopt;
    token = std::move(*next);
  }
  return Move{to_coordinate(tokens[0].head), to_coordinate(tokens[1].head), to_coordinate(tokens[2].head),
              to_coordinate(tokens[3].head)};
}

void play_pass(GameState& state) {
  state.restart_pending = false;
  draw_board_between_empty_lines();
  write_line(player1_to_move(state) ? kPlayer1Prompt : kPlayer2Prompt);

  const bool computer_to_move = state.computer != nullptr && state.computer->plays(player1_to_move(state));
  const std::optional<Move> entered = computer_to_move ? computer_stroke(*state.computer) : read_move();
  if (!entered) {
    // The input has ended: there is no one left to play, so stop quietly.
    state.quit_requested = true;
    return;
  }
  const Move move = normalize_move(*entered);
  if (!validate_move(move)) {
    refuse(kOutOfRangeMessage);
    return;
  }
  if (is_drawn(segment_board, move)) {
    refuse(kAlreadyEnteredMessage);
    return;
  }
  mark_drawn(segment_board, move);

  check_game_end(state);

  if (!state.restart_pending) ++state.turn;
}

void run_game(ComputerPlayer* computer) {
  clear_board(segment_board);
  GameState state{0, false, false, computer};
  while (!state.quit_requested) play_pass(state);
}

}  // namespace kanji
