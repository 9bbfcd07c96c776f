"""Plays one game of kanji-duel in a real terminal (tmux) and checks each screen.

usage: tmux_game.py [--utf8 | --computer] [--emulated] -- PROGRAM [ARGS...]

The game runs in a private tmux server (its socket in a temporary directory)
with a fixed 100 x 50 window. The test types as a person would (send-keys)
and reads the screen (capture-pane), polling against a deadline. At every
wait it checks that the program is blocked reading its standard input and
that the screen already shows everything up to the prompt, with the cursor
at the start of the line below it: nothing is left in a buffer while the
program waits. The game: Enter at the rules screen, a legal stroke, a
refused stroke, the strokes of a win by Player 1, then n; the program must
then have exited with status 0.

By default the rules screen's Japanese lines are Shift_JIS bytes, which a
UTF-8 tmux shows mangled, and only its ASCII lines are checked. With --utf8
(the program started with --encoding=utf-8) the Japanese heading and the
line that asks for Enter must read correctly too, with no converter between
the program and the terminal. With --computer (the program started with
--computer=2) the test plays Player 1 against the computer for a few
strokes, reading each of the computer's strokes off the screen and checking
the grid that follows it, then ends the input with Ctrl-D. With --emulated
(the program runs under an emulator such as wine, which waits for input in
calls of its own) the test does not ask Linux whether the program is
blocked reading, and goes by the screen alone.

Exit status: 0 passed, 1 failed, 77 skipped because tmux is missing (with
KANJI_DUEL_REQUIRE_TMUX=1 in the environment a missing tmux fails instead).
"""

import os
import shlex
import sys
import time

from tmux_server import Failure, TmuxServer, child_of, run_with_tmux

WIDTH, HEIGHT = 100, 50
DEADLINE = float(os.environ.get("KANJI_DUEL_TERMINAL_DEADLINE", "15"))
POLL = 0.02
EMULATED = False

# --- what a person should see ------------------------------------------------

EMPTY_GRID = [
    "  0   1   2   3   4",
    "0 *   *   *   *   *",
    "",
    "1 *   *   *   *   *",
    "",
    "2 *   *   *   *   *",
    "",
    "3 *   *   *   *   *",
    "",
    "4 *   *   *   *   *",
]

# The shape picture of the rules screen, trailing spaces dropped as the
# terminal shows them.
SHAPE_PICTURE = [
    "  0   1   2   3   4      0   1   2   3   4       0   1   2   3   4",
    "0 *   *   *   *   *    0 *   *   *   *   *     0 *   *   *   *   *",
    "",
    "1 *   *   *   *   *    1 *   *---*---*   *     1 *   *   *   *   *",
    "          |                      |",
    "2 *   *   *   *   *    2 *   *   *---*   *     2 *   *   *   *---*",
    "      |   |   |                  |                               |",
    "3 *   *---*---*   *    3 *   *   *   *   *     3 *   *   *---*---*",
    "                                                                 |",
    "4 *   *   *   *   *    4 *   *   *   *   *     4 *   *   *   *---*",
]

# The first and last lines of the rules screen, as a UTF-8 terminal shows them.
JAPANESE_HEADING = "【遊び方】"
JAPANESE_START = "ゲームを始めるにはEnterキーを押してください"

OUT_OF_RANGE = "Out of range coordinates. Please enter coordinates again"
PROMPT = {1: "Player 1 Input", 2: "Player 2 Input"}


def grid(*strokes):
    """The grid as seen on screen with the given unit strokes (x1, y1, x2, y2).

    A horizontal stroke from (x, y) puts dashes in text columns 3 + 4x to
    5 + 4x of dot row y; a vertical one puts a bar in text column 2 + 4x of
    the gap line below row y. The screen drops trailing spaces.
    """
    lines = [list(line.ljust(22)) for line in EMPTY_GRID]
    for x1, y1, x2, y2 in strokes:
        x, y = min(x1, x2), min(y1, y2)
        if y1 == y2:
            lines[1 + 2 * y][3 + 4 * x : 6 + 4 * x] = "---"
        else:
            lines[2 + 2 * y][2 + 4 * x] = "|"
    return ["".join(line).rstrip() for line in lines]


class Containing:
    """A screen line that holds `text` somewhere, for lines shown mangled."""

    def __init__(self, text):
        self.text = text

    def __str__(self):
        return "... %s ..." % self.text


def matches(lines, expected):
    if lines is None or len(lines) != len(expected):
        return False
    return all(
        isinstance(want, Any) or (want.text in got if isinstance(want, Containing) else want == got)
        for got, want in zip(lines, expected))


def contains_block(screen, block):
    screen = [line.rstrip() for line in screen]
    return any(screen[i : i + len(block)] == block for i in range(len(screen) - len(block) + 1))


# --- the private tmux server -------------------------------------------------


class Terminal(TmuxServer):
    def __init__(self, tmux, workdir):
        super().__init__(tmux, workdir, "set -g remain-on-exit on\nset -g status off\nset -g default-shell /bin/sh\n"
                         "set -g default-size %dx%d\nset -g history-limit 5000\n" % (WIDTH, HEIGHT))
        self.env["LC_ALL"] = "C.UTF-8"

    def start(self, command):
        self.run("new-session", "-d", "-s", "game", "-x", str(WIDTH), "-y", str(HEIGHT), command)

    def screen(self):
        """The visible lines of the pane, as a person sees them."""
        return self.run("capture-pane", "-p", "-t", "game").split("\n")[:HEIGHT]

    def cursor(self):
        x, y = self.run("display-message", "-p", "-t", "game", "#{cursor_x} #{cursor_y}").split()
        return int(x), int(y)

    def pane_pid(self):
        return int(self.run("display-message", "-p", "-t", "game", "#{pane_pid}").strip())

    def type_line(self, text):
        if text:
            self.run("send-keys", "-t", "game", "-l", text)
        self.run("send-keys", "-t", "game", "Enter")


def blocked_reading_stdin(pid):
    """True when the process sits in read(0, ...); None where Linux cannot tell."""
    try:
        with open("/proc/%d/syscall" % pid) as syscall:
            fields = syscall.read().split()
    except OSError:
        return None
    return len(fields) >= 2 and fields[0] == "0" and fields[1] == "0x0"


# --- the game ------------------------------------------------------------------


class Game:
    def __init__(self, terminal):
        self.terminal = terminal
        self.program = None
        self.last_screen = []

    def type_line(self, text):
        self.terminal.type_line(text)

    def above_cursor(self, count):
        """The `count` lines just above the cursor, which must sit at column 0."""
        screen = self.terminal.screen()
        self.last_screen = screen
        x, y = self.terminal.cursor()
        if x != 0 or y < count:
            return None
        return [line.rstrip() for line in screen[y - count : y]]

    def wait_for(self, what, expected, elsewhere=()):
        """Waits until the program blocks on its input with `expected` just above
        the cursor, and the lines `elsewhere` together somewhere above them."""
        end = time.monotonic() + DEADLINE
        while time.monotonic() < end:
            if self.program is None:
                self.program = child_of(self.terminal.pane_pid())
            waiting = EMULATED or (self.program is not None and blocked_reading_stdin(self.program) is not False)
            if waiting and matches(self.above_cursor(len(expected)), expected):
                if not elsewhere or contains_block(self.last_screen, list(elsewhere)):
                    print("ok: %s" % what)
                    return
            time.sleep(POLL)
        self.fail("%s: not on screen while the program waits for input" % what, expected)

    def wait_for_exit(self, status_file):
        """Waits for the status the pane's shell recorded after the game ended,
        and for the screen to show the answer n followed by that status."""
        expected = ["Continue? (y/n)", "n", "exit=0"]
        end = time.monotonic() + DEADLINE
        while time.monotonic() < end:
            recorded = ""
            if os.path.exists(status_file):
                with open(status_file) as status:
                    recorded = status.read().strip()
            self.last_screen = self.terminal.screen()
            if recorded and recorded != "exit=0":
                self.fail("the program ended with %s" % recorded, expected)
            if recorded and contains_block(self.last_screen, expected):
                print("ok: the program exited with status 0 after n")
                return
            time.sleep(POLL)
        self.fail("the program did not exit with status 0 after n", expected)

    def fail(self, message, expected):
        report = [message, "expected:"]
        report += ["  |%s" % line for line in expected]
        report += ["screen (cursor at %s):" % (self.terminal.cursor(),)]
        report += ["  |%s" % line for line in self.last_screen]
        raise Failure("\n".join(report))


def play(terminal, program, workdir, utf8):
    status_file = os.path.join(workdir, "status")
    command = " ".join(shlex.quote(part) for part in program)
    terminal.start('%s; s=$?; echo "exit=$s" > %s; echo "exit=$s"' % (command, shlex.quote(status_file)))
    game = Game(terminal)

    # The rules screen ends with its shape picture, an empty line and the
    # line that asks for Enter (Japanese around the ASCII word Enter); the
    # example grid with the stroke 1 1 2 1 stands higher up.
    if utf8:
        game.wait_for("rules screen in UTF-8 up to its last line", SHAPE_PICTURE + ["", JAPANESE_START],
                      elsewhere=grid((1, 1, 2, 1)))
        if game.last_screen[0].rstrip() != JAPANESE_HEADING:
            game.fail("the Japanese heading is not the first line of the screen", [JAPANESE_HEADING])
        print("ok: the Japanese heading reads %s" % JAPANESE_HEADING)
    else:
        game.wait_for("rules screen up to its last line", SHAPE_PICTURE + ["", Containing("Enter")],
                      elsewhere=grid((1, 1, 2, 1)))

    game.type_line("")
    game.wait_for("empty grid and Player 1's prompt after Enter", [""] + grid() + ["", PROMPT[1]])

    strokes = [(1, 1, 2, 1)]
    game.type_line("1 1 2 1")
    game.wait_for("the legal stroke drawn, Player 2 asked",
                  [PROMPT[1], "1 1 2 1", ""] + grid(*strokes) + ["", PROMPT[2]])

    game.type_line("0 0 2 0")
    game.wait_for("the two-unit stroke refused, Player 2 asked again",
                  [PROMPT[2], "0 0 2 0", "", OUT_OF_RANGE, ""] + grid(*strokes) + ["", PROMPT[2]])

    # Player 1 completes 下 upright in the window at (1, 1): the bar 1 1 - 3 1,
    # the long stroke 2 1 - 2 3 and the short stroke 2 2 - 3 2; Player 2's
    # strokes stay apart from it.
    moves = [(2, (0, 0, 1, 0)), (1, (2, 1, 3, 1)), (2, (0, 4, 1, 4)), (1, (2, 1, 2, 2)), (2, (4, 3, 4, 4)),
             (1, (2, 2, 2, 3)), (2, (0, 0, 0, 1))]
    for player, stroke in moves:
        typed = "%d %d %d %d" % stroke
        strokes.append(stroke)
        game.type_line(typed)
        game.wait_for("%s drawn, Player %d asked" % (typed, 3 - player),
                      [PROMPT[player], typed, ""] + grid(*strokes) + ["", PROMPT[3 - player]])

    strokes.append((2, 2, 3, 2))
    game.type_line("2 2 3 2")
    game.wait_for("the winning stroke drawn, Player 1 named the winner, the question asked",
                  [PROMPT[1], "2 2 3 2", ""] + grid(*strokes) + ["", "Player1 Win!", "", "Continue? (y/n)"])

    game.type_line("n")
    game.wait_for_exit(status_file)


class Any:
    """A screen line whose text the test reads rather than knows."""

    def __str__(self):
        return "(any line)"


def play_against_computer(terminal, program, workdir):
    status_file = os.path.join(workdir, "status")
    command = " ".join(shlex.quote(part) for part in program)
    terminal.start('%s; s=$?; echo "exit=$s" > %s; echo "exit=$s"' % (command, shlex.quote(status_file)))
    game = Game(terminal)
    game.wait_for("rules screen up to its last line", SHAPE_PICTURE + ["", Containing("Enter")])
    game.type_line("")
    game.wait_for("empty grid and Player 1's prompt after Enter", [""] + grid() + ["", PROMPT[1]])

    strokes = []
    for typed_stroke in [(0, 0, 1, 0), (4, 4, 4, 3), (2, 2, 3, 2)]:
        typed = "%d %d %d %d" % typed_stroke
        x1, y1, x2, y2 = typed_stroke
        strokes.append((min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2)))
        game.type_line(typed)
        # The human's stroke, the computer's prompt and its stroke, then the
        # human's prompt again under the grid with both strokes.
        layout = [PROMPT[1], typed, ""] + grid(*strokes) + ["", PROMPT[2], Any(), ""]
        game.wait_for("%s drawn, the computer answers" % typed, layout + [Any()] * 10 + ["", PROMPT[1]])
        screen = game.above_cursor(len(layout) + 12)
        answer = tuple(int(n) for n in screen[len(layout) - 2].split())
        if len(answer) != 4 or answer in strokes:
            game.fail("the computer's line is no new stroke", ["four numbers"])
        strokes.append(answer)
        game.wait_for("the computer's %d %d %d %d drawn, Player 1 asked" % answer,
                      ["", PROMPT[2], "%d %d %d %d" % answer, ""] + grid(*strokes) + ["", PROMPT[1]])

    terminal.run("send-keys", "-t", "game", "C-d")
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        if os.path.exists(status_file):
            with open(status_file) as status:
                recorded = status.read().strip()
            if recorded == "exit=0":
                print("ok: the program exited with status 0 at the end of input")
                return
            if recorded:
                game.fail("the program ended with %s" % recorded, ["exit=0"])
        time.sleep(POLL)
    game.fail("the program did not end at Ctrl-D", ["exit=0"])


def main():
    args = sys.argv[1:]
    if "--" not in args or args.index("--") + 1 == len(args):
        print(__doc__)
        return 2
    program = args[args.index("--") + 1 :]
    utf8 = "--utf8" in args[: args.index("--")]
    computer = "--computer" in args[: args.index("--")]
    global EMULATED
    EMULATED = "--emulated" in args[: args.index("--")]
    def game(terminal, workdir):
        if computer:
            play_against_computer(terminal, program, workdir)
        else:
            play(terminal, program, workdir, utf8)

    return run_with_tmux("kanji-duel-terminal-", Terminal, game, "terminal test passed")

if __name__ == "__main__":
    sys.exit(main())
