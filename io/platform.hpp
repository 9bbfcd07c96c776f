// What the program needs from the operating system, behind one small
// interface: platform_posix.cpp is its POSIX side, platform_windows.cpp its
// Windows side. Beside it only the full screen's curses library
// (tui/curses_terminal.cpp, tui/terminal_capabilities.cpp) talks to the
// terminal, and the rest of the program uses the standard library's clocks,
// threads and random device, never the system's own calls.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kanji {

// A console's output code page, as the system numbers it (65001 is UTF-8).
using CodePage = unsigned int;

// What use_utf8_console_output gives when it changed nothing.
inline constexpr CodePage kCodePageUnchanged = 0;

// True when the character set of the locale that the environment names
// (LC_ALL, then LC_CTYPE, then LANG, as the C library resolves them) is
// UTF-8. The program's own locale is left as it was.
bool locale_uses_utf8();

// When standard output is a Windows console, makes it show UTF-8 and gives
// the output code page it had before; otherwise changes nothing and gives
// kCodePageUnchanged. Terminals of POSIX systems take bytes as they come,
// so there it never changes anything.
CodePage use_utf8_console_output();

// Puts back the output code page that use_utf8_console_output replaced;
// does nothing for kCodePageUnchanged.
void restore_console_output(CodePage previous);

// What one transfer to or from a standard stream did: `count` bytes moved,
// or, when it failed, the C library's error number in `error` (0 when it
// did not fail). At the end of input a read gives count 0 and error 0.
struct Transfer {
  std::size_t count;
  int error;
};

// Reads at most `size` (> 0) bytes of standard input into `buffer`, as one
// read of the system. A read interrupted by a signal is made again, and one
// that would block (standard input set non-blocking) waits until input
// comes or the descriptor fails.
Transfer read_standard_input(char* buffer, std::size_t size);

// Writes some of the `size` (> 0) bytes at `data` to standard output, or
// to standard error, as one write of the system; the count says how many
// it took. Interrupted writes and writes that would block are dealt with
// as for reading: they are made again once the descriptor takes bytes.
Transfer write_standard_output(const char* data, std::size_t size);
Transfer write_standard_error(const char* data, std::size_t size);

// --- For a full-screen front end on a terminal ---

// True when standard input and standard output are both terminals.
bool standard_streams_are_terminals();

// The character set of the locale that the environment names, read as
// locale_uses_utf8 reads it; the program's own locale is left as it was.
enum class LocaleCharset { utf8, shift_jis, other };
LocaleCharset locale_charset();

// The locale that the environment names for messages (LC_ALL, then
// LC_MESSAGES, then LANG, as the C library resolves them), such as
// "ja_JP.UTF-8" or "C": its name, its language ("ja"; empty for the C and
// POSIX locales), and whether the system has it. A locale named but not
// installed still gives its name and language. The program's own locale is
// left as it was.
struct LocaleLanguage {
  std::string name;
  std::string language;
  bool installed;
};
LocaleLanguage locale_language();

// Catches every signal whose default ends the program and that comes from
// outside it (SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1,
// SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO: those the system
// has), each unless it is ignored, so that a front end that changed the
// terminal can put it back before it ends: a caught signal only sets what
// caught_ending_signal gives, and interrupts a wait_for_standard_input in
// progress. It also notes whether standard input is the program's
// controlling terminal, for hang_up_signal.
void catch_ending_signals();

// After standard input has ended: the signal that its hang-up stands for
// (SIGHUP) when standard input was the controlling terminal at
// catch_ending_signals, has hung up, and SIGHUP is not ignored; otherwise 0.
// The system sends SIGHUP for such a hang-up, but it may come after the end
// of input is seen; the program ends by it all the same.
int hang_up_signal();

// The signal caught since catch_ending_signals, or 0.
int caught_ending_signal();

// Puts the system's own handling of `signal` back and raises it, so that
// the program ends by that signal as it would have without catching it.
// Gives an exit status for the case that the signal does not end it.
int end_by_signal(int signal);

// Catches the terminal's stop (SIGTSTP, Ctrl-Z) unless it is ignored, so
// that a front end can put the terminal back before it stops: a caught stop
// only sets what take_terminal_stop gives, and interrupts a
// wait_for_standard_input in progress. Systems without it have no stop.
void catch_terminal_stop();

// True once for each stop caught since the last call.
bool take_terminal_stop();

// Stops the program as the terminal's stop would have without catching it,
// and returns once it is continued (fg), catching the next stop again.
void stop_until_continued();

// Calls `start` with the signals that a front end handles (the ending
// signals above, the terminal's stop and resize) blocked in the calling
// thread, then unblocks them. A thread that `start` starts keeps them
// blocked for good, so that every such signal reaches the thread that
// handles the terminal.
void with_terminal_signals_blocked(const std::function<void()>& start);

// What wait_for_standard_input saw.
enum class InputWait { ready, timed_out, interrupted };

// Waits at most `timeout_ms` milliseconds (negative: without limit) until
// standard input can be read without blocking: input came, or it ended or
// failed, which the next read tells. A caught signal ends the wait early.
InputWait wait_for_standard_input(int timeout_ms);

// Turns the terminal's flow control (IXON: Ctrl-S stops its output, Ctrl-Q
// starts it) off on the terminal of standard output, so that Ctrl-S is a
// key like another rather than a stop of every update. Whoever put the
// terminal's modes aside before puts them back (curses does). Does nothing
// where there is no such control.
void turn_off_flow_control();

// Makes standard output blocking and gives whether it was non-blocking, so
// that a library that writes to it and spins on a write that would block
// waits in the system instead while the terminal's output is stopped.
bool make_standard_output_blocking();

// Makes standard output non-blocking again, after
// make_standard_output_blocking gave true.
void make_standard_output_non_blocking();

// Writes no bytes to standard output and gives that write's error, 0 when
// it has none: the check of a terminal that a library writes to, which
// fails this way too once the terminal has hung up.
int check_standard_output();

}  // namespace kanji
