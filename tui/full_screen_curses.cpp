// The full-screen game's loop: draw the state, wait for a key or the
// computer's stroke, carry it out; until q, the end of input or a signal.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/line_output.hpp"
#include "io/platform.hpp"
#include "tui/analysis_run.hpp"
#include "tui/computer_turn.hpp"
#include "tui/curses_terminal.hpp"
#include "tui/full_screen.hpp"
#include "tui/full_screen_game.hpp"
#include "tui/review_run.hpp"
#include "tui/screen_builder.hpp"
#include "tui/terminal_language.hpp"

namespace kanji {

namespace {

// How long a wait for a key lasts: while the computer thinks, one frame of
// its sign; otherwise long, as a key, a resize or a signal ends it early.
constexpr int kThinkingWaitMs = static_cast<int>(kSpinnerFrame.count());
constexpr int kIdleWaitMs = 500;

Look look_of_terminal(Language language, LocaleCharset charset) {
  return {language, &words_for(language), charset == LocaleCharset::utf8 ? &kLineGlyphs : &kAsciiGlyphs};
}

// The computer's part of a loop's turn: a search that the session has left
// behind is abandoned, a finished one plays its stroke, and one starts when
// the session asks for the computer's turn. The review stops the computer's
// turn, which starts again once the review is over.
void step_computer(ComputerTurn& turn, FullScreenGame& game) {
  if (game.reviewing()) {
    turn.abandon();
    return;
  }
  if (turn.running() && turn.generation() != game.session().generation()) turn.abandon();
  if (turn.running()) {
    if (const std::optional<Move> stroke = turn.result()) game.computer_drew(turn.generation(), *stroke);
  }
  if (turn.running()) return;
  if (const std::optional<ComputerRequest> request = game.session().computer_request()) turn.start(*request);
}

// The analysis's part of a loop's turn: it runs for the position on the
// board while the analysis is on and the game in progress; one for a
// position the session has left, after the analysis is turned off, or
// while the review runs, is abandoned.
void step_analysis(AnalysisRun& analysis, const FullScreenGame& game) {
  const std::uint64_t generation = game.session().generation();
  const bool wanted = game.analysis() && !game.match().over() && !game.reviewing();
  if (!wanted) {
    analysis.abandon();
    return;
  }
  if (!analysis.covers(generation)) analysis.start(game.match().drawn(), generation);
}

// The review's part of a loop's turn: a finished review hands its verdicts
// to the game, one that the game awaits starts, and one that it no longer
// awaits (the review left) is abandoned.
void step_review(ReviewRun& review, FullScreenGame& game) {
  const std::optional<std::uint64_t> wanted = game.review_request();
  if (!wanted) {
    review.abandon();
    return;
  }
  if (!review.covers(*wanted)) {
    review.start(game.match(), *wanted);
    return;
  }
  if (std::optional<std::vector<ReviewedStroke>> strokes = review.result()) {
    game.review_done(*wanted, std::move(*strokes));
  }
}

// Plays until the player quits or the input ends (0), or an ending signal
// comes (its number).
int play(CursesTerminal& terminal, FullScreenGame& game, const Look& look, std::optional<ComputerTurn>& turn,
         AnalysisRun& analysis, ReviewRun& review) {
  for (;;) {
    if (const int signal = caught_ending_signal()) return signal;
    if (take_terminal_stop()) {
      // The computer's clock stands still while the game is stopped.
      if (turn) turn->pause_clock();
      terminal.suspend();
      if (turn) turn->resume_clock();
    }
    if (turn) step_computer(*turn, game);
    step_review(review, game);
    step_analysis(analysis, game);
    const CursesTerminal::Size size = terminal.size();
    const bool thinking = turn && turn->running();
    terminal.draw(build_screen(game, look, size.rows, size.columns,
                               thinking ? std::optional<std::chrono::nanoseconds>(turn->elapsed()) : std::nullopt,
                               analysis.proved()));
    // While any of them thinks, the screen is drawn again soon, to show its progress.
    const bool busy = thinking || analysis.running() || review.running();
    const CursesTerminal::Read read = terminal.read_key(busy ? kThinkingWaitMs : kIdleWaitMs);
    // A signal that came with the end of input (the hang-up of the
    // controlling terminal sends one) is the way this game ends.
    if (read.end_of_input) {
      if (const int signal = caught_ending_signal()) return signal;
      return hang_up_signal();
    }
    if (!read.key) continue;
    game.apply(command_for(*read.key, game.typing()), frame_origin(size.rows, size.columns),
               rules_page_count(look.language, size.rows, size.columns));
    if (game.quit()) return 0;
  }
}

}  // namespace

bool full_screen_available() { return true; }

int run_full_screen(const FullScreenSettings& settings) {
  catch_ending_signals();
  const LocaleCharset charset = locale_charset();
  const LanguageChoice language = choose_language(settings.language, charset, locale_language());
  const Look look = look_of_terminal(language.language, charset);
  FullScreenGame game(settings.seats);
  if (settings.game) game.load(*settings.game);
  std::optional<ComputerTurn> turn;
  if (game.seats().any_computer()) turn.emplace();
  int signal = 0;
  {
    AnalysisRun analysis;
    ReviewRun review;
    CursesTerminal terminal;
    signal = play(terminal, game, look, turn, analysis, review);
    // The searches stop before the terminal is put back.
    turn.reset();
    analysis.abandon();
    review.abandon();
  }
  if (!language.notice.empty()) write_error_line(std::string(settings.message_prefix) + language.notice);
  if (settings.on_leaving) settings.on_leaving(game.match());
  return signal != 0 ? end_by_signal(signal) : 0;
}

}  // namespace kanji
