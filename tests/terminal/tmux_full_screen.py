"""Plays the full-screen game (--interactive) in a real terminal (tmux) and reads every screen.

usage: tmux_full_screen.py [--only NAME] -- PROGRAM

Each scenario starts an interactive bash in a private tmux server (its
socket in a temporary directory) at 80 x 24, TERM=screen, and runs the game
in a small wrapper script that saves `stty -g` before it, and its exit
status and `stty -g` after it. The test types as a person would
(send-keys), clicks by sending the xterm mouse sequence that the terminal
would send, and reads the screen (capture-pane; with -e for colours and
attributes). The expected screens are written from the layout the game
describes: dots every 8 columns from column 4 and every 4 rows from row 3,
the coordinates above and to the left, Player 1's strokes heavy lines, Player
2's light ones.

Scenarios: a whole game by keys ending in a win (with the win's highlight
and the players' colours), refusals, typing and undo, the rules' pages and
Ctrl-C; a game against the computer at each level; the thinking sign and q
while the computer thinks; mouse clicks and SIGTERM; resizes and SIGHUP;
the texts' language and characters by the locale, in generated en_US.UTF-8
and ja_JP.UTF-8 locales, and the reason for English where Japanese cannot
be shown; Ctrl-Z and fg; TERM=dumb and a TERM holding escape bytes refused;
NO_COLOR; Ctrl-S; Ctrl-\\ while the computer thinks; u and r for two people,
against the computer and with the computer on both sides; --load and the
game told after q and SIGTERM; n asking first; keys ignored in a window too
small; the winner's words against the computer; a and the analysis's
marks; v and the review of the game. Every way out is followed
by a check that `stty -g` is unchanged and that the normal screen is back.

Exit status: 0 passed, 1 failed, 77 skipped because tmux is missing (with
KANJI_DUEL_REQUIRE_TMUX=1 in the environment a missing tmux fails instead).
"""

import os
import re
import shlex
import subprocess
import sys
import time

from tmux_server import Failure, TmuxServer, child_of, run_with_tmux

WIDTH, HEIGHT = 80, 24
DEADLINE = float(os.environ.get("KANJI_DUEL_TERMINAL_DEADLINE", "15"))
POLL = 0.02

# --- the layout, as the game describes it --------------------------------------

UNIT_COLUMNS, UNIT_ROWS = 8, 4
BOARD_TOP, BOARD_LEFT = 3, 4
STATUS_ROW, TYPED_ROW, MESSAGE_ROW = 0, 21, 22
LINES = {1: ("\u2501", "\u2503"), 2: ("\u2500", "\u2502")}  # (horizontal, vertical) by player
ASCII_LINES = {1: ("=", "#"), 2: ("-", "|")}
DOT, ASCII_DOT = "\u25cf", "*"
CURSOR_GLYPHS = "\u2504\u2506"


def dot_point(x, y):
    return BOARD_TOP + y * UNIT_ROWS, BOARD_LEFT + x * UNIT_COLUMNS


def normal(stroke):
    x1, y1, x2, y2 = stroke
    return min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2)


def stroke_cells(stroke):
    x1, y1, x2, y2 = normal(stroke)
    row, column = dot_point(x1, y1)
    if y1 == y2:
        return [(row, column + step) for step in range(1, UNIT_COLUMNS)]
    return [(row + step, column) for step in range(1, UNIT_ROWS)]


def board(strokes, lines=LINES, dot=DOT):
    """The board's 18 rows (coordinates and 17 rows of dots and strokes), as a
    person sees them: `strokes` maps each stroke to the player who drew it."""
    rows = [[" "] * (BOARD_LEFT + 4 * UNIT_COLUMNS + 1) for _ in range(BOARD_TOP + 4 * UNIT_ROWS + 1)]
    for i in range(5):
        row, column = dot_point(i, 0)
        rows[row - 1][column] = str(i)
        row, column = dot_point(0, i)
        rows[row][column - 3] = str(i)
        for x in range(5):
            row, column = dot_point(x, i)
            rows[row][column] = dot
    for stroke, player in strokes.items():
        glyph = lines[player][0 if stroke[1] == stroke[3] else 1]
        for row, column in stroke_cells(stroke):
            rows[row][column] = glyph
    return ["".join(r).rstrip() for r in rows[BOARD_TOP - 1:]]


def board_part(screen, top=0, left=0):
    """The board's rows of a screen whose frame stands at (top, left), the
    cursor's marks on empty places left out."""
    rows = []
    for line in screen[top + BOARD_TOP - 1:top + BOARD_TOP + 4 * UNIT_ROWS + 1]:
        part = line[left:left + BOARD_LEFT + 4 * UNIT_COLUMNS + 1]
        for glyph in CURSOR_GLYPHS + ".:":
            part = part.replace(glyph, " ")
        rows.append(part.rstrip())
    return rows


def all_strokes():
    for y in range(5):
        for x in range(5):
            if x < 4:
                yield (x, y, x + 1, y)
            if y < 4:
                yield (x, y, x, y + 1)


# --- the terminal ------------------------------------------------------------------

SGR = re.compile(r"\x1b\[([0-9;]*)m")
RED, MAGENTA = 1, 5


def attributed(line):
    """The characters of a `capture-pane -e` line with their attributes:
    [(character, {'bold', 'reverse', 'fg=N'}...)]."""
    cells, state, i = [], {"bold": False, "reverse": False, "fg": None}, 0
    while i < len(line):
        match = SGR.match(line, i)
        if match:
            codes = [int(c) if c else 0 for c in match.group(1).split(";")]
            k = 0
            while k < len(codes):
                code = codes[k]
                if code == 0:
                    state = {"bold": False, "reverse": False, "fg": None}
                elif code == 1:
                    state["bold"] = True
                elif code == 22:
                    state["bold"] = False
                elif code == 7:
                    state["reverse"] = True
                elif code == 27:
                    state["reverse"] = False
                elif 30 <= code <= 37:
                    state["fg"] = code - 30
                elif code == 39:
                    state["fg"] = None
                elif code == 38 and k + 2 < len(codes) and codes[k + 1] == 5:
                    state["fg"] = codes[k + 2]
                    k += 2
                k += 1
            i = match.end()
            continue
        if line[i] == "\x1b":  # another sequence: skip it
            end = re.match(r"\x1b\[[0-9;?]*[A-Za-z]", line[i:])
            i += end.end() if end else 1
            continue
        cells.append((line[i], dict(state)))
        i += 1
    return cells


class Terminal(TmuxServer):
    def __init__(self, tmux, workdir):
        super().__init__(tmux, workdir, "set -g status off\nset -g default-terminal screen\nset -g escape-time 0\n"
                         "set -g default-size %dx%d\n" % (WIDTH, HEIGHT))
        self.wrapper = os.path.join(workdir, "run.sh")
        with open(self.wrapper, "w") as script:
            # A trap that is no SIG_IGN: the game gets SIGINT at its default,
            # and this script still writes the status once the game has ended.
            script.write('trap : INT TERM HUP QUIT\nulimit -c 0\ncd "$1"; shift\nstty -g > before\n"$@"\n'
                         'echo "exit=$?" > status\nstty -g > after.new && mv after.new after\n')


class Game:
    """One scenario: an interactive bash in a tmux session, the game started in it."""

    count = 0

    def __init__(self, terminal, program, args, locale="C.UTF-8", alone=False, env=None):
        Game.count += 1
        self.terminal = terminal
        self.name = "game%d" % Game.count
        self.dir = os.path.join(terminal.workdir, self.name)
        os.mkdir(self.dir)
        self.last_screen = []
        settings = dict(env or {}, LC_ALL=locale)
        shell = "env %s PS1='$ ' bash --norc --noprofile -i" % " ".join(
            "%s=%s" % (name, shlex.quote(value)) for name, value in settings.items())
        terminal.run("new-session", "-d", "-s", self.name, "-x", str(WIDTH), "-y", str(HEIGHT), shell)
        self.wait("the shell's prompt", lambda: self.screen()[0].startswith("$"))
        self.alone = alone
        if alone:
            # The game as the job's only process, so that the shell sees it
            # stopped only once it has stopped itself; the shell's lines
            # before and after it do what the wrapper does.
            self.type("cd %s && stty -g > before" % shlex.quote(self.dir))
            self.key("Enter")
            self.type(" ".join(shlex.quote(part) for part in program + args))
        else:
            self.type(" ".join(shlex.quote(part) for part in ["bash", terminal.wrapper, self.dir] + program + args))
        self.key("Enter")

    # -- input

    def type(self, text):
        self.terminal.run("send-keys", "-t", self.name, "-l", text)

    def key(self, *names):
        self.terminal.run("send-keys", "-t", self.name, *names)

    def click(self, row, column):
        """An xterm (X10) mouse press and release of button 1 at a cell."""
        press = "\x1b[M%c%c%c" % (32, 33 + column, 33 + row)
        release = "\x1b[M%c%c%c" % (35, 33 + column, 33 + row)
        self.type(press + release)

    # -- output

    def screen(self):
        """The screen once it stands still: curses' update of a screen may
        reach the terminal in parts, and a capture between them shows half."""
        previous = None
        for _ in range(50):
            current = self.terminal.run("capture-pane", "-p", "-t", self.name)
            if current == previous:
                break
            previous = current
            time.sleep(0.01)
        self.last_screen = current.split("\n")[:HEIGHT]
        self.last_screen += [""] * (HEIGHT - len(self.last_screen))
        return self.last_screen

    def status_now(self):
        """The status line as the terminal shows it now: while the computer
        thinks it changes every tenth of a second, so the screen never
        stands still long enough for screen() on a busy machine."""
        return self.terminal.run("capture-pane", "-p", "-t", self.name).split("\n")[STATUS_ROW].rstrip()

    def joined_lines(self):
        """The screen's lines with the terminal's wrapping undone, as the
        program wrote them: a line longer than the window reads whole."""
        return [line.rstrip() for line in self.terminal.run("capture-pane", "-p", "-J", "-t", self.name).split("\n")]

    def shows_line(self, text):
        """Whether the screen shows `text` as one line of output, wrapped or
        not: tmux does not always mark a line that filled the window
        exactly as wrapped, and then it reads as two."""
        lines = self.joined_lines()
        if text in lines:
            return True
        return any(text in joiner.join(lines) for joiner in ("", " "))

    def styled_screen(self):
        lines = self.terminal.run("capture-pane", "-p", "-e", "-t", self.name).split("\n")[:HEIGHT]
        return [attributed(line) for line in lines]

    def board_rows(self):
        return board_part(self.screen())

    def wait(self, what, check):
        end = time.monotonic() + DEADLINE
        while time.monotonic() < end:
            if check():
                print("ok: %s" % what)
                return
            time.sleep(POLL)
        self.fail("%s: not seen" % what)

    def wait_screen(self, what, status=None, message=None, strokes=None, typed=None, lines=LINES, dot=DOT):
        def shown():
            screen = self.screen()
            if status is not None and screen[STATUS_ROW].rstrip() != status:
                return False
            if message is not None and screen[MESSAGE_ROW].rstrip() != message:
                return False
            if typed is not None and screen[TYPED_ROW].rstrip() != typed:
                return False
            return strokes is None or self.board_rows() == board(strokes, lines, dot)
        self.wait(what, shown)

    def wait_exit(self, status, what):
        """Waits for the wrapper's status, then checks the terminal's modes and
        that the normal screen is back."""
        path = os.path.join(self.dir, "status")
        if self.alone:
            self.type('echo "exit=$?" > status; stty -g > after.new && mv after.new after')
            self.key("Enter")
        self.wait("%s: the game ended" % what, lambda: os.path.exists(os.path.join(self.dir, "after")))
        with open(path) as f:
            recorded = f.read().strip()
        if recorded != "exit=%d" % status:
            self.fail("%s: the game ended with %s, not exit=%d" % (what, recorded, status))
        with open(os.path.join(self.dir, "before")) as f, open(os.path.join(self.dir, "after")) as g:
            before, after = f.read(), g.read()
        if before != after:
            self.fail("%s: stty -g before %r, after %r" % (what, before.strip(), after.strip()))
        print("ok: %s: exit status %d, stty -g unchanged" % (what, status))
        self.wait("%s: the normal screen is back" % what,
                  lambda: any(line.startswith("$ ") for line in self.screen())
                  and not any("Player" in line for line in self.last_screen))

    def pid(self):
        shell = int(self.terminal.run("display-message", "-p", "-t", self.name, "#{pane_pid}").strip())
        wrapper = child_of(shell)
        game = child_of(wrapper) if wrapper else None
        if game is None:
            self.fail("the game's process is not found")
        return game

    def fail(self, message):
        report = [message, "screen:"] + ["  |%s" % line for line in self.last_screen]
        raise Failure("\n".join(report))


def digits(stroke):
    return "%d%d%d%d" % stroke


# The winner's words against the computer, with the kanji completed.
YOU_WIN = re.compile("You win with [\u5c71\u4e0b]")
COMPUTER_WINS = re.compile("The computer wins with [\u5c71\u4e0b]")


# --- the scenarios -------------------------------------------------------------------


def game_by_keys(terminal, program):
    """Player 1 completes 山 upright at the top left, drawn by the cursor keys
    (arrows and h j k l), Space and Enter, and by typed numbers with and
    without spaces; Player 2 draws apart. The win is highlighted; q quits."""
    game = Game(terminal, program, ["-i", "--lang=en"])
    strokes = {}
    game.wait_screen("the empty board, Player 1 to move", "Player 1 to move", "", strokes)
    # The cursor starts on 1 2 2 2; after a stroke it stands on that stroke.
    plays = [
        (1, (1, 2, 2, 2), [("key", "Space")]),
        (2, (3, 0, 4, 0), [("type", "3040")]),
        # From 3 0 4 0 down four lattice rows to 3 2 4 2, left three to 0 2 1 2.
        (1, (0, 2, 1, 2), [("type", "jjjj"), ("key", "Left", "Left", "Left"), ("key", "Enter")]),
        (2, (4, 3, 4, 4), [("type", "4 3 4 4")]),
        # From 4 3 4 4 up six lattice rows to 4 0 4 1, left three to 1 0 1 1.
        (1, (1, 0, 1, 1), [("type", "kkkkkk"), ("type", "hhh"), ("key", "Space")]),
        (2, (0, 4, 1, 4), [("type", "0414")]),
        (1, (1, 1, 1, 2), [("type", "1 1 1 2")]),
        (2, (3, 4, 4, 4), [("type", "3444")]),
        (1, (0, 1, 0, 2), [("type", "0102")]),
        (2, (4, 0, 4, 1), [("type", "4041")]),
    ]
    for player, stroke, keys in plays:
        for kind, *what in keys:
            game.type(what[0]) if kind == "type" else game.key(*what)
        strokes[stroke] = player
        game.wait_screen("Player %d drew %d %d %d %d" % ((player,) + stroke), "Player %d to move" % (3 - player),
                         "Player %d drew %d %d %d %d" % ((player,) + stroke), strokes)
    # 0 1 0 2 is drawn already: refused, and the cursor stays on 4 0 4 1;
    # two lattice rows down is 4 1 4 2, two places left 2 1 2 2, which wins.
    game.type("0 1 0 2")
    game.wait_screen("a stroke drawn already is refused", "Player 1 to move", "Already drawn: 0 1 0 2", strokes)
    game.key("Down", "Down", "Left", "Left")
    game.key("Enter")
    strokes[(2, 1, 2, 2)] = 1
    game.wait_screen("the winning stroke, Player 1 wins", "Player 1 wins", "n: new game   q: quit", strokes)

    styled = game.styled_screen()
    kanji = [(0, 1, 0, 2), (0, 2, 1, 2), (1, 0, 1, 1), (1, 1, 1, 2), (1, 2, 2, 2), (2, 1, 2, 2)]
    for stroke, player in strokes.items():
        for row, column in stroke_cells(stroke):
            char, attributes = styled[row][column]
            if attributes["reverse"] != (stroke in kanji):
                game.fail("stroke %s: reverse video %s at row %d column %d" % (stroke, attributes["reverse"], row,
                                                                                column))
            if attributes["fg"] is None:
                game.fail("stroke %s has no colour" % (stroke,))
    colours = {player: {styled[r][c][1]["fg"] for s, p in strokes.items() if p == player for r, c in stroke_cells(s)}
               for player in (1, 2)}
    # On this terminal of eight colours: Player 1 magenta, Player 2 red, the
    # two that read on a white background and on a black one.
    if colours != {1: {MAGENTA}, 2: {RED}}:
        game.fail("the players' strokes are not magenta and red: %s" % colours)
    last = stroke_cells((2, 1, 2, 2))
    if not all(styled[r][c][1]["bold"] for r, c in last):
        game.fail("the last stroke is not bold")
    print("ok: the kanji's strokes in reverse video, each player's in a colour of their own, the last bold")
    game.type("q")
    game.wait_exit(0, "q")


def refusals_undo_and_rules(terminal, program):
    game = Game(terminal, program, ["-i", "--lang=en"])
    game.wait_screen("the empty board", "Player 1 to move", "", {})
    game.type("0020")
    game.wait_screen("two units long is refused", "Player 1 to move", "Not between neighbouring dots: 0 0 2 0", {})
    game.type("1122")
    game.wait_screen("a diagonal is refused", "Player 1 to move", "Not between neighbouring dots: 1 1 2 2", {})
    game.type("1121")
    game.wait_screen("1 1 2 1 drawn", "Player 2 to move", "Player 1 drew 1 1 2 1", {(1, 1, 2, 1): 1})
    game.type("2 1 1 1")
    game.wait_screen("the same stroke the other way is refused", "Player 2 to move", "Already drawn: 1 1 2 1",
                     {(1, 1, 2, 1): 1})
    game.type("1 1")
    game.wait_screen("the numbers typed so far", typed="Typed: 1 1 _ _")
    game.key("BSpace")
    game.wait_screen("Backspace takes one back", typed="Typed: 1 _ _ _")
    game.key("Escape")
    game.wait_screen("Escape clears them", typed="")
    game.type("4344")
    game.wait_screen("4 3 4 4 drawn", "Player 1 to move", "Player 2 drew 4 3 4 4", {(1, 1, 2, 1): 1, (4, 3, 4, 4): 2})
    game.type("u")
    game.wait_screen("u takes back the last stroke", "Player 2 to move", "Taken back", {(1, 1, 2, 1): 1})
    game.type("uu")
    game.wait_screen("and the one before, then there is none", "Player 1 to move", "Nothing to take back", {})
    game.type("?")
    game.wait("the rules' first page",
              lambda: game.screen()[0].rstrip() == "[How to play]"
              and game.last_screen[HEIGHT - 1].rstrip() == "Page 1 of 2: any key for the next")
    game.type("x")
    game.wait("the rules' second page, ending with the shapes",
              lambda: game.screen()[HEIGHT - 1].rstrip() == "Page 2 of 2: any key for the board"
              and any(line.rstrip() == "4 *   *   *   *   *    4 *   *   *   *   *     4 *   *   *   *---*"
                      for line in game.last_screen))
    game.key("Space")
    game.wait_screen("any key goes back to the board", "Player 1 to move", None, {})
    game.key("C-c")
    game.wait_exit(128 + 2, "Ctrl-C")


def computer_game(terminal, program, level, seed):
    """Player 1 draws the first stroke not drawn (in reading order) until the
    game is won; the computer, Player 2, answers each with a light line."""
    game = Game(terminal, program, ["-i", "--lang=en", "--computer=2", "--level=" + level, "--think=0.2",
                                    "--seed=%d" % seed])
    seat = "   Player 2 is the computer (%s)" % level
    game.wait_screen("%s: the empty board" % level, "Player 1 to move (you)" + seat, "", {})
    strokes = {}
    for _ in range(40):
        candidate = next(s for s in all_strokes() if s not in strokes)
        game.type(digits(candidate))
        strokes[candidate] = 1

        def light_lines(screen):
            rows = board_part(screen)
            found = []
            for stroke in all_strokes():
                row, column = stroke_cells(stroke)[0]
                if rows[row - BOARD_TOP + 1][column:column + 1] == LINES[2][stroke[1] != stroke[3]]:
                    found.append(stroke)
            return found

        def answered():
            screen = game.screen()
            status = screen[STATUS_ROW].rstrip()
            if YOU_WIN.fullmatch(status[:-len(seat)]) and status.endswith(seat):
                return True
            return ((status == "Player 1 to move (you)" + seat
                     or (COMPUTER_WINS.fullmatch(status[:-len(seat)]) and status.endswith(seat)))
                    and len(light_lines(screen)) == list(strokes.values()).count(2) + 1)
        game.wait("%s: the computer answers %s" % (level, digits(candidate)), answered)
        status = game.last_screen[STATUS_ROW].rstrip()
        if YOU_WIN.match(status):
            break
        answer = next(stroke for stroke in light_lines(game.last_screen) if stroke not in strokes)
        if status == "Player 1 to move (you)" + seat and not re.fullmatch(
                r"Player 2 drew %d %d %d %d" % answer, game.last_screen[MESSAGE_ROW].rstrip()):
            game.fail("%s: the message does not name the computer's stroke %s" % (level, digits(answer)))
        strokes[answer] = 2
        game.wait_screen("%s: the board shows both" % level, None, None, strokes)
        if COMPUTER_WINS.match(status):
            break
    else:
        game.fail("%s: no winner after 40 strokes" % level)
    print("ok: %s: the game ended in a win after %d strokes" % (level, len(strokes)))
    game.type("q")
    game.wait_exit(0, "q after a game at %s" % level)


# Seven strokes after which Player 2 is lost: the computer, Player 2 there,
# counts by search the winning replies that each of its strokes leaves, for
# many seconds. (Earlier positions it answers at once from its table of
# known values.)
LOST_AFTER_SEVEN = "2434-0001-1020-0203-1011-3141-0414"


def thinking_and_quit(terminal, program):
    game = Game(terminal, program, ["-i", "--lang=en", "--computer=2", "--think=30", "--load=" + LOST_AFTER_SEVEN])
    sign = re.compile(r"Player 2 is thinking (.)  (\d+\.\d) / 30\.0 s   Player 2 is the computer \(hard\)")
    seen = []

    def thinking():
        found = sign.fullmatch(game.status_now())
        if found and (not seen or found.groups() != seen[-1]):
            seen.append(found.groups())
        return len(seen) >= 3 and len({s[0] for s in seen}) >= 2 and float(seen[-1][1]) > float(seen[0][1])
    game.wait("a moving sign and the time so far out of the thinking time", thinking)
    game.type("q")
    started = time.monotonic()
    game.wait_exit(0, "q while the computer thinks")
    if time.monotonic() - started > 2:
        game.fail("q took %.1f s while the computer thought" % (time.monotonic() - started))


def mouse_and_sigterm(terminal, program):
    game = Game(terminal, program, ["-i", "--lang=en"])
    game.wait_screen("the empty board", "Player 1 to move", "", {})
    row, column = dot_point(2, 1)
    game.click(row, column + 4)
    game.wait_screen("a click between dots (2, 1) and (3, 1) draws 2 1 3 1", "Player 2 to move",
                     "Player 1 drew 2 1 3 1", {(2, 1, 3, 1): 1})
    row, column = dot_point(0, 3)
    game.click(row + 2, column + 1)
    game.wait_screen("a click beside the line below (0, 3) draws 0 3 0 4", "Player 1 to move",
                     "Player 2 drew 0 3 0 4", {(2, 1, 3, 1): 1, (0, 3, 0, 4): 2})
    row, column = dot_point(2, 2)
    game.click(row + 2, column + 4)
    game.click(row, column)
    game.click(2, 2)
    game.type("0001")
    game.wait_screen("clicks inside a square, on a dot and off the board draw nothing", "Player 2 to move",
                     "Player 1 drew 0 0 0 1", {(2, 1, 3, 1): 1, (0, 3, 0, 4): 2, (0, 0, 0, 1): 1})
    os.kill(game.pid(), 15)
    game.wait_exit(128 + 15, "SIGTERM")


def resize_and_sighup(terminal, program):
    game = Game(terminal, program, ["-i", "--lang=en"])
    game.type("1121")
    game.wait_screen("a stroke", "Player 2 to move", "Player 1 drew 1 1 2 1", {(1, 1, 2, 1): 1})
    terminal.run("resize-window", "-t", game.name, "-x", "70", "-y", "20")
    game.wait("a smaller window asks for a larger one",
              lambda: [line.rstrip() for line in game.screen()[:20]] == ["Please enlarge the window to 80 x 24"]
              + [""] * 19)
    terminal.run("resize-window", "-t", game.name, "-x", "100", "-y", "30")

    def centred():
        lines = terminal.run("capture-pane", "-p", "-t", game.name).split("\n")
        return (len(lines) >= 30 and lines[3].rstrip() == " " * 10 + "Player 2 to move"
                and board_part(lines, 3, 10) == board({(1, 1, 2, 1): 1}))
    game.wait("a larger window centres the board", centred)
    terminal.run("resize-window", "-t", game.name, "-x", str(WIDTH), "-y", str(HEIGHT))
    game.wait_screen("back at 80 x 24", "Player 2 to move", "Player 1 drew 1 1 2 1", {(1, 1, 2, 1): 1})
    os.kill(game.pid(), 1)
    game.wait_exit(128 + 1, "SIGHUP")


JAPANESE_TO_MOVE = "\u30d7\u30ec\u30a4\u30e4\u30fc1\u306e\u756a\u3067\u3059"


def generated_locales(workdir):
    """A directory of the locales en_US.UTF-8 and ja_JP.UTF-8, made from the
    C library's sources (the package locales), for LOCPATH."""
    directory = os.path.join(workdir, "locales")
    if not os.path.isdir(directory):
        os.mkdir(directory)
        for name in ("en_US", "ja_JP"):
            made = subprocess.run(["localedef", "--no-warnings=ascii", "-f", "UTF-8", "-i", name,
                                   os.path.join(directory, name + ".UTF-8")], capture_output=True, text=True)
            if made.returncode != 0:
                raise Failure("localedef could not make %s.UTF-8: %s" % (name, made.stderr.strip()))
    return directory


def joined_screen(game):
    """The screen's lines with those that the terminal wrapped joined again."""
    return game.terminal.run("capture-pane", "-p", "-J", "-t", game.name).split("\n")


def texts_by_locale(terminal, program):
    """The language is the locale's: Japanese for ja, English for any other,
    --lang choosing; where Japanese cannot be shown, English and a line on
    standard error that says why."""
    locales = {"LOCPATH": generated_locales(terminal.workdir)}
    game = Game(terminal, program, ["-i"], locale="ja_JP.UTF-8", env=locales)
    game.wait_screen("ja_JP.UTF-8 without --lang: Japanese", JAPANESE_TO_MOVE, "", {})
    game.type("q")
    game.wait_exit(0, "q in Japanese")
    game = Game(terminal, program, ["-i"], locale="en_US.UTF-8", env=locales)
    game.wait_screen("en_US.UTF-8 without --lang: English, the board in lines", "Player 1 to move", "", {})
    game.type("q")
    game.wait_exit(0, "q in English")
    game = Game(terminal, program, ["-i", "--lang=ja"], locale="en_US.UTF-8", env=locales)
    game.wait_screen("en_US.UTF-8 with --lang=ja: Japanese", JAPANESE_TO_MOVE, "", {})
    game.type("q")
    game.wait_exit(0, "q in Japanese by --lang")
    game = Game(terminal, program, ["-i"], locale="C.UTF-8")
    game.wait_screen("C.UTF-8, a locale of no language: English", "Player 1 to move", "", {})
    game.type("q")
    game.wait_exit(0, "q in C.UTF-8")
    game = Game(terminal, program, ["-i"], locale="C")
    game.wait_screen("the C locale: English and ASCII lines", "Player 1 to move", "", {}, lines=ASCII_LINES,
                     dot=ASCII_DOT)
    game.type("1121")
    game.wait_screen("Player 1's stroke as =", "Player 2 to move", None, {(1, 1, 2, 1): 1}, lines=ASCII_LINES,
                     dot=ASCII_DOT)
    game.key("C-d")
    game.wait_exit(0, "Ctrl-D")
    # The locale that is not installed is set for the game alone, so that
    # the shell, which would warn of it, does not see it.
    no_locales = os.path.join(terminal.workdir, "no-locales")
    os.makedirs(no_locales, exist_ok=True)
    cases = (
        ([], ["--lang=ja"], "the C locale with --lang=ja",
         "kanji-duel: the texts are in English: the locale 'C' cannot show Japanese (a UTF-8 or Shift_JIS one can)"),
        (["env", "LOCPATH=" + no_locales, "LC_ALL=ja_JP.UTF-8"], [], "ja_JP.UTF-8 not installed",
         "kanji-duel: the texts are in English: the locale 'ja_JP.UTF-8' is not installed"),
    )
    for launcher, args, what, notice in cases:
        game = Game(terminal, launcher + program, ["-i"] + args, locale="C")
        game.wait_screen("%s: English" % what, "Player 1 to move", "", {}, lines=ASCII_LINES, dot=ASCII_DOT)
        if any(notice in line for line in joined_screen(game)):
            game.fail("%s: the reason was written over the full screen" % what)
        game.type("q")
        game.wait_exit(0, "%s: q" % what)
        game.wait("%s: the reason on the normal screen" % what, lambda: notice in joined_screen(game))


def refused_terminals(terminal, program):
    """TERM=dumb, which cannot place the cursor, and a TERM holding escape
    bytes (one sets the window's title, one turns text red) are refused with
    one line, TERM quoted, exit status 2, the terminal as it was."""
    cases = (
        ("dumb", "kanji-duel: cannot drive the terminal 'dumb' full-screen"),
        ("$(printf '\\033]2;taken\\a\\033[31mred')",
         "kanji-duel: cannot drive the terminal '\\033]2;taken\\a\\033[31mred' full-screen"),
    )
    for term, message in cases:
        # The shell makes the escape bytes, so that no key types them.
        launcher = ["bash", "-c", 'TERM=%s exec "$@"' % term, "launcher"]
        game = Game(terminal, launcher + program, ["-i", "--lang=en"])
        game.wait_exit(2, "TERM=%s" % term)
        game.wait("TERM=%s: the message, TERM quoted" % term,
                  lambda: any(line.rstrip() == message for line in game.screen()))
        title = terminal.run("display-message", "-p", "-t", game.name, "#{pane_title}").strip()
        if title == "taken":
            game.fail("TERM=%s set the window's title" % term)
        styled = game.styled_screen()
        if any(attributes["fg"] is not None for line in styled for _, attributes in line):
            game.fail("TERM=%s coloured the terminal's text" % term)
        print("ok: TERM=%s: the title and the colours untouched" % term)


def no_colour(terminal, program):
    """NO_COLOR: no colour at all; the players' strokes differ by their lines."""
    game = Game(terminal, program, ["-i", "--lang=en"], env={"NO_COLOR": "1"})
    game.type("1121")
    game.wait_screen("Player 1's stroke", "Player 2 to move", None, {(1, 1, 2, 1): 1})
    game.type("1222")
    strokes = {(1, 1, 2, 1): 1, (1, 2, 2, 2): 2}
    game.wait_screen("Player 2's stroke: a light line under the heavy one", "Player 1 to move", None, strokes)
    styled = game.styled_screen()
    coloured = [(row, column) for row, line in enumerate(styled) for column, (_, attributes) in enumerate(line)
                if attributes["fg"] is not None]
    if coloured:
        game.fail("NO_COLOR: coloured cells at %s" % coloured[:5])
    print("ok: NO_COLOR: no cell in colour")
    game.type("q")
    game.wait_exit(0, "q with NO_COLOR")


def flow_control(terminal, program):
    """Ctrl-S, which would stop a terminal's output under flow control, is a
    key like another: the next stroke is drawn, q quits."""
    game = Game(terminal, program, ["-i", "--lang=en"])
    game.wait_screen("the empty board", "Player 1 to move", "", {})
    game.key("C-s")
    game.type("1121")
    game.wait_screen("after Ctrl-S a stroke is still drawn", "Player 2 to move", "Player 1 drew 1 1 2 1",
                     {(1, 1, 2, 1): 1})
    game.key("C-s")
    game.type("q")
    game.wait_exit(0, "q after Ctrl-S")


def quit_signal_while_thinking(terminal, program):
    """Ctrl-\\ (SIGQUIT) while the computer thinks: the terminal is put back
    and the game ends by SIGQUIT."""
    # A position the computer has to think about (earlier ones it answers at once).
    game = Game(terminal, program, ["-i", "--lang=en", "--computer=2", "--think=30", "--load=" + LOST_AFTER_SEVEN])
    game.wait("the computer thinks", lambda: game.status_now().startswith("Player 2 is thinking"))
    game.key("C-\\")
    game.wait_exit(128 + 3, "Ctrl-\\ while the computer thinks")


def suspend_and_resume(terminal, program):
    game = Game(terminal, program, ["-i", "--lang=en"], alone=True)
    game.type("1121")
    game.wait_screen("a stroke", "Player 2 to move", "Player 1 drew 1 1 2 1", {(1, 1, 2, 1): 1})
    game.key("C-z")
    game.wait("Ctrl-Z: the shell is back, the board gone",
              lambda: any("Stopped" in line for line in game.screen())
              and not any("Player" in line for line in game.last_screen))
    game.type("fg")
    game.key("Enter")
    game.wait_screen("fg: the board drawn again", "Player 2 to move", "Player 1 drew 1 1 2 1", {(1, 1, 2, 1): 1})
    game.type("4344")
    game.wait_screen("and the game goes on", "Player 1 to move", "Player 2 drew 4 3 4 4",
                     {(1, 1, 2, 1): 1, (4, 3, 4, 4): 2})
    game.type("q")
    game.wait_exit(0, "q after fg")


def undo_and_redo(terminal, program):
    """u and r between two people, against the computer on either side, and
    with the computer on both sides, where neither takes anything back."""
    game = Game(terminal, program, ["-i", "--lang=en"])
    game.wait_screen("two people: the empty board", "Player 1 to move", "", {})
    game.type("1121")
    game.type("4344")
    both = {(1, 1, 2, 1): 1, (4, 3, 4, 4): 2}
    game.wait_screen("two strokes", "Player 1 to move", "Player 2 drew 4 3 4 4", both)
    game.type("u")
    game.wait_screen("u takes one stroke back", "Player 2 to move", "Taken back", {(1, 1, 2, 1): 1})
    game.type("r")
    game.wait_screen("r puts it back", "Player 1 to move", "Put back", both)
    game.type("r")
    game.wait_screen("nothing more to put back", "Player 1 to move", "Nothing to put back", both)
    game.type("u")
    game.type("0010")
    game.wait_screen("a stroke after u", "Player 1 to move", "Player 2 drew 0 0 1 0", {(1, 1, 2, 1): 1, (0, 0, 1, 0): 2})
    game.type("r")
    game.wait_screen("a new stroke clears what r could put back", "Player 1 to move", "Nothing to put back",
                     {(1, 1, 2, 1): 1, (0, 0, 1, 0): 2})
    game.type("q")
    game.wait_exit(0, "q after undo and redo")

    seat = "   Player 2 is the computer (easy)"
    game = Game(terminal, program, ["-i", "--lang=en", "--computer=2", "--level=easy", "--think=0.1", "--seed=3"])
    game.wait_screen("against the computer: the empty board", "Player 1 to move (you)" + seat, "", {})
    game.type("1121")
    game.wait("the computer answers", lambda: game.screen()[MESSAGE_ROW].startswith("Player 2 drew"))
    answer = tuple(int(n) for n in game.last_screen[MESSAGE_ROW].split()[3:7])
    played = {(1, 1, 2, 1): 1, answer: 2}
    game.wait_screen("your stroke and its answer", "Player 1 to move (you)" + seat, None, played)
    game.type("u")
    game.wait_screen("u goes back to your turn, both strokes", "Player 1 to move (you)" + seat, "Taken back", {})
    game.type("r")
    game.wait_screen("r puts both back, up to your next turn", "Player 1 to move (you)" + seat, "Put back", played)
    time.sleep(0.5)
    game.wait_screen("and the computer does not move again", "Player 1 to move (you)" + seat, "Put back", played)
    game.type("q")
    game.wait_exit(0, "q after redo against the computer")

    game = Game(terminal, program, ["-i", "--lang=en", "--computer=1", "--level=easy", "--think=0.1"])
    game.wait("the computer opens", lambda: game.screen()[MESSAGE_ROW].startswith("Player 1 drew"))
    game.type("u")
    game.wait_screen("nothing of yours to take back", None, "Nothing to take back")
    game.type("q")
    game.wait_exit(0, "q with the computer as Player 1")

    game = Game(terminal, program, ["-i", "--lang=en", "--computer=both", "--level=easy", "--think=0.05"])
    # Half a second between its strokes, so that a person can follow: a
    # whole game may take longer than one wait.
    for _ in range(4):
        if "wins" in game.screen()[STATUS_ROW]:
            break
        time.sleep(DEADLINE / 2)
    game.wait("the computer against itself wins", lambda: "wins" in game.screen()[STATUS_ROW])
    won = game.board_rows()
    game.type("u")
    game.wait_screen("u takes nothing back", None,
                     "The computer plays both players: nothing to take back or put back")
    game.type("r")
    game.wait_screen("and r puts nothing back", None,
                     "The computer plays both players: nothing to take back or put back")
    if game.board_rows() != won:
        game.fail("the board changed after u and r with the computer on both sides")
    game.type("q")
    game.wait_exit(0, "q with the computer on both sides")


def suspend_while_thinking(terminal, program):
    """The computer's clock stands still while the game is suspended: Ctrl-Z,
    three seconds stopped, fg; the time shown has gone on by the time
    between the two readings less the time stopped."""
    game = Game(terminal, program, ["-i", "--lang=en", "--computer=2", "--think=30", "--load=" + LOST_AFTER_SEVEN],
                alone=True)
    clock = re.compile(r"Player 2 is thinking .  (\d+\.\d) / 30\.0 s")
    readings = []

    def shown():
        found = clock.match(game.status_now())
        if found:
            readings.append((float(found.group(1)), time.monotonic()))
        return found is not None
    game.wait("the computer thinks", lambda: shown() and readings[-1][0] >= 0.5)
    shown_before, read_before = readings[-1]
    game.key("C-z")
    game.wait("Ctrl-Z: the shell is back", lambda: any("Stopped" in line for line in game.screen()))
    time.sleep(3)
    game.type("fg")
    game.key("Enter")
    readings.clear()
    game.wait("fg: the computer thinks on", shown)
    shown_after, read_after = readings[-1]
    # A clock that ran on would have gone on by the whole time between the
    # readings; one that stood still, by at least 3 s less.
    gone_on, between = shown_after - shown_before, read_after - read_before
    if gone_on > between - 2:
        game.fail("the clock ran on while stopped: %.1f s more shown after %.1f s" % (gone_on, between))
    print("ok: the clock stood still: %.1f s more shown after %.1f s, 3 s of them stopped" % (gone_on, between))
    game.type("q")
    game.wait_exit(0, "q after fg while thinking")


def reversed_cells(game, stroke):
    """True when every cell of `stroke` is in reverse video: the cursor stands on it."""
    styled = game.styled_screen()
    return all(styled[row][column][1]["reverse"] for row, column in stroke_cells(stroke))


def game_left_line(text, options=""):
    return "kanji-duel: the game so far: %s; to go on: kanji-duel --interactive --load=%s%s" % (text, text, options)


def load_and_the_game_left(terminal, program):
    """--load starts from a game in the page's text; leaving a game in
    progress by q, or by a signal, tells it on the normal screen with the
    command that goes on with it, the options given repeated."""
    game = Game(terminal, program, ["-i", "--lang=en", "--load=1121-0010"])
    strokes = {(1, 1, 2, 1): 1, (0, 0, 1, 0): 2}
    game.wait_screen("--load=1121-0010: both strokes, Player 1 to move", "Player 1 to move", "", strokes)
    game.type("4344")
    strokes[(4, 3, 4, 4)] = 1
    game.wait_screen("and the game goes on", "Player 2 to move", "Player 1 drew 4 3 4 4", strokes)
    game.wait("the cursor stays on the stroke drawn", lambda: reversed_cells(game, (4, 3, 4, 4)))
    game.type("q")
    game.wait_exit(0, "q in a game in progress")
    line = game_left_line("1121-0010-4344", " --lang=en")
    game.wait("after q, the game so far and how to go on: %s" % line, lambda: game.shows_line(line))

    game = Game(terminal, program, ["-i", "--computer=2", "--level=easy", "--think=0.5", "--lang", "en",
                                    "--load=2111"])
    game.wait("against the computer, from a loaded stroke: it answers",
              lambda: game.screen()[MESSAGE_ROW].startswith("Player 2 drew"))
    answer = "%s%s%s%s" % tuple(game.last_screen[MESSAGE_ROW].split()[3:7])
    game.wait("after the computer's answer the cursor shows again, on your stroke",
              lambda: reversed_cells(game, (1, 1, 2, 1)))
    os.kill(game.pid(), 15)
    game.wait_exit(128 + 15, "SIGTERM in a game in progress")
    line = game_left_line("1121-" + answer, " --computer=2 --level=easy --think=0.5 --lang=en")
    game.wait("after SIGTERM, the game so far once the screen is back", lambda: game.shows_line(line))

    game = Game(terminal, program, ["-i", "--lang=en"])
    game.wait_screen("an empty board", "Player 1 to move", "", {})
    game.type("q")
    game.wait_exit(0, "q before any stroke")
    if any("the game so far" in line for line in game.joined_lines()):
        game.fail("a game with no stroke is told")
    print("ok: nothing told of a game with no stroke")


def new_game_asks(terminal, program):
    game = Game(terminal, program, ["-i", "--lang=en"])
    game.type("1121")
    strokes = {(1, 1, 2, 1): 1}
    game.wait_screen("a stroke", "Player 2 to move", "Player 1 drew 1 1 2 1", strokes)
    game.type("n")
    question = "The game is not over: start a new one? y: yes, any other key: no"
    game.wait_screen("n in a game in progress asks first", "Player 2 to move", question, strokes)
    game.type("x")
    game.wait_screen("any key but y keeps the game", "Player 2 to move", "The game goes on", strokes)
    game.type("n")
    game.wait_screen("n asks again", "Player 2 to move", question, strokes)
    game.type("q")
    game.wait_screen("q is an answer too: the game goes on", "Player 2 to move", "The game goes on", strokes)
    game.type("n")
    game.type("y")
    game.wait_screen("y starts a new game", "Player 1 to move", "New game", {})
    game.type("n")
    game.wait_screen("on an empty board n asks nothing", "Player 1 to move", "New game", {})
    game.type("q")
    game.wait_exit(0, "q after a new game")


def small_window_and_winners(terminal, program):
    """Keys behind "Please enlarge the window" do nothing but q, Ctrl-D and ?;
    the winner is named from the player's side against the computer."""
    game = Game(terminal, program, ["-i", "--lang=en"])
    game.type("1121")
    strokes = {(1, 1, 2, 1): 1}
    game.wait_screen("a stroke", "Player 2 to move", "Player 1 drew 1 1 2 1", strokes)
    terminal.run("resize-window", "-t", game.name, "-x", "70", "-y", "20")
    game.wait("the window too small", lambda: game.screen()[0].rstrip() == "Please enlarge the window to 80 x 24")
    game.type("4344u")
    game.key("Space")
    game.type("n")
    game.type("y")
    game.type("?")
    game.wait("? shows the rules in the small window", lambda: game.screen()[0].rstrip() == "[How to play]")
    game.type("xxxxxxxx")  # every page, back to the board
    game.wait("and they go back", lambda: game.screen()[0].rstrip() == "Please enlarge the window to 80 x 24")
    terminal.run("resize-window", "-t", game.name, "-x", str(WIDTH), "-y", str(HEIGHT))
    game.wait_screen("back at 80 x 24: nothing drawn, undone or started anew", "Player 2 to move",
                     "Player 1 drew 1 1 2 1", strokes)
    game.key("C-d")
    game.wait_exit(0, "Ctrl-D")

    # 下 at the top left one stroke short for you, then for the computer.
    seat = "   Player 2 is the computer (easy)"
    game = Game(terminal, program, ["-i", "--lang=en", "--computer=2", "--level=easy", "--think=0.1",
                                    "--load=0010-4344-1020-0414-1011-3444-1112-0001"])
    game.wait_screen("your turn, 1 1 2 1 to win", "Player 1 to move (you)" + seat, "", None)
    game.type("1121")
    game.wait_screen("you win", "You win with \u4e0b" + seat, "n: new game   q: quit", None)
    game.type("q")
    game.wait_exit(0, "q after your win")
    if any("the game so far" in line for line in game.joined_lines()):
        game.fail("a won game is told")
    print("ok: nothing told of a won game")
    game = Game(terminal, program, ["-i", "--lang=en", "--computer=2", "--level=easy", "--think=0.1",
                                    "--load=4344-0010-0414-1020-3444-1011-4041-1112-3040"])
    game.wait_screen("the computer takes its win", "The computer wins with \u4e0b" + seat, "n: new game   q: quit",
                     None)
    game.type("q")
    game.wait_exit(0, "q after the computer's win")


def middle(stroke):
    """The cell in the middle of a stroke's place, where the analysis marks it."""
    cells = stroke_cells(stroke)
    return cells[len(cells) // 2]


def mark_at(screen, stroke):
    """The character in the middle of a stroke's place (the capture drops trailing spaces)."""
    row, column = middle(stroke)
    return screen[row][column] if column < len(screen[row]) else " "


# 下 upside down at the top left but its short stroke 0 1 1 1, and two
# strokes apart: the player to move wins by 0 1 1 1, and every other stroke
# leaves it to the opponent, so the rules alone give every value.
BELOW_BUT_ONE = "0212-4344-1222-3040-1011-1112"
BELOW_BUT_ONE_STROKES = {(0, 2, 1, 2): 1, (4, 3, 4, 4): 2, (1, 2, 2, 2): 1, (3, 0, 4, 0): 2, (1, 0, 1, 1): 1,
                         (1, 1, 1, 2): 2}
WINNING_STROKE = (0, 1, 1, 1)
GREEN, YELLOW = 2, 3
PANEL_LEFT = BOARD_LEFT + 4 * UNIT_COLUMNS + 4  # the keys and the legend beside the board


def marks_shown(game, strokes):
    """True when every undrawn place shows its value: + on the winning
    stroke, - on every other one."""
    screen = game.screen()
    for stroke in all_strokes():
        if stroke in strokes:
            continue
        if mark_at(screen, stroke) != ("+" if stroke == WINNING_STROKE else "-"):
            return False
    return True


def no_marks(game, strokes):
    screen = game.screen()
    return all(mark_at(screen, stroke) == " " for stroke in all_strokes() if stroke not in strokes)


def analysis_marks(terminal, program):
    """a turns the analysis on and off: each undrawn place shows its value
    for the player to move by a mark and a colour, with a legend; it follows
    the position, and plays along against the computer."""
    game = Game(terminal, program, ["-i", "--lang=en", "--load=" + BELOW_BUT_ONE])
    strokes = dict(BELOW_BUT_ONE_STROKES)
    game.wait_screen("the loaded game, Player 1 to move", "Player 1 to move", "", strokes)
    if not no_marks(game, strokes):
        game.fail("marks before the analysis is on")
    game.type("a")
    game.wait("a: + on 0 1 1 1, which completes 下, and - on every stroke that leaves it",
              lambda: marks_shown(game, strokes))
    legend = ["Analysis, Player 1 to move:", "+ wins", "- loses", "? not known yet"]
    game.wait("the legend beside the board",
              lambda: all(any(line[PANEL_LEFT:].rstrip() == text for line in game.screen()) for text in legend))
    styled = game.styled_screen()
    win_row, win_column = middle(WINNING_STROKE)
    loss_row, loss_column = middle((3, 3, 4, 3))
    if styled[win_row][win_column][1]["fg"] != GREEN or styled[loss_row][loss_column][1]["fg"] != YELLOW:
        game.fail("the marks' colours: %s and %s" % (styled[win_row][win_column], styled[loss_row][loss_column]))
    print("ok: the win mark in green, the loss mark in yellow")
    game.type("3444")
    strokes[(3, 4, 4, 4)] = 1
    game.wait_screen("a losing stroke drawn: Player 2 to move", "Player 2 to move", "Player 1 drew 3 4 4 4")
    game.wait("the values now for Player 2", lambda: marks_shown(game, strokes)
              and any(line[PANEL_LEFT:].rstrip() == "Analysis, Player 2 to move:" for line in game.last_screen))
    game.type("a")
    game.wait("a again: the marks and the legend go",
              lambda: no_marks(game, strokes) and not any("wins" in line for line in game.last_screen))
    game.wait_screen("the board as it was", "Player 2 to move", None, strokes)
    game.type("q")
    game.wait_exit(0, "q with the analysis off")

    game = Game(terminal, program, ["-i", "--lang=en", "--computer=2", "--level=easy", "--think=0.5",
                                    "--load=" + BELOW_BUT_ONE])
    strokes = dict(BELOW_BUT_ONE_STROKES)
    game.type("a")
    game.wait("against the computer: your values", lambda: marks_shown(game, strokes))
    game.type("3444")
    strokes[(3, 4, 4, 4)] = 1
    strokes[WINNING_STROKE] = 2
    game.wait("the computer wins by 0 1 1 1: the marks go with the game",
              lambda: COMPUTER_WINS.match(game.screen()[STATUS_ROW].strip()) and no_marks(game, strokes)
              and not any("Analysis" in line for line in game.last_screen))
    game.type("q")
    game.wait_exit(0, "q after the computer's win, the analysis on")


REVIEW_KEYS = "\u2190 \u2192 step through the strokes; v or Esc ends the review"
VERDICTS = "(kept the win|threw the win away|lost anyway|not known)"


def bold_cells(game, stroke):
    """True when every cell of `stroke` is bold: it is the last stroke shown."""
    styled = game.styled_screen()
    return all(styled[row][column][1]["bold"] for row, column in stroke_cells(stroke))


def review_steps(terminal, program):
    """v reviews the game: the arrows, h and l, Home and End step through its
    strokes, the board shows the position after the stroke chosen, marked as
    the last one, and the status line names the stroke, who drew it and its
    verdict; no stroke is drawn meanwhile, and v or Esc goes back to the game
    as it was. The verdicts checked are the rules' own: a player who leaves
    0 1 1 1, which completes \u4e0b, to the other threw the win away, and
    0 1 1 1 itself kept it. Without colour; against the computer, whose turn
    waits for the review; in Japanese; and SIGTERM in the middle of it."""
    game = Game(terminal, program, ["-i", "--lang=en", "--load=" + BELOW_BUT_ONE], env={"NO_COLOR": "1"})
    strokes = dict(BELOW_BUT_ONE_STROKES)
    game.wait_screen("the loaded game, Player 1 to move", "Player 1 to move", "", strokes)
    game.type("3444")
    strokes[(3, 4, 4, 4)] = 1
    game.wait_screen("Player 1 leaves 0 1 1 1 to Player 2", "Player 2 to move", "Player 1 drew 3 4 4 4", strokes)
    game.type("3343")
    strokes[(3, 3, 4, 3)] = 2
    game.wait_screen("and Player 2 leaves it back", "Player 1 to move", "Player 2 drew 3 3 4 3", strokes)
    game.wait("the cursor on 3 3 4 3", lambda: reversed_cells(game, (3, 3, 4, 3)))
    before = game.screen()
    game.type("v")
    game.wait_screen("v: the review runs", "Reviewing the game\u2026", REVIEW_KEYS, strokes)
    order = list(strokes)  # the strokes in the order drawn
    shown = lambda count: {stroke: strokes[stroke] for stroke in order[:count]}
    game.wait_screen("the verdicts: the review opens on the last stroke",
                     "Stroke 8 of 8   Player 2 drew 3 3 4 3   threw the win away", REVIEW_KEYS, strokes)
    game.key("Left")
    game.wait_screen("Left: the position after 3 4 4 4", "Stroke 7 of 8   Player 1 drew 3 4 4 4   threw the win away",
                     REVIEW_KEYS, shown(7))
    game.wait("3 4 4 4 is the last stroke, in bold", lambda: bold_cells(game, (3, 4, 4, 4)))
    if reversed_cells(game, (3, 3, 4, 3)):
        game.fail("the cursor shows in the review")
    game.type("h")
    verdict = re.compile(r"Stroke 6 of 8   Player 2 drew 1 1 1 2   %s" % VERDICTS)
    game.wait("h: the position after 1 1 1 2, with a verdict in words",
              lambda: verdict.fullmatch(game.screen()[STATUS_ROW].rstrip()) and game.board_rows() == board(shown(6)))
    game.key("Home")
    game.wait_screen("Home: the empty grid", "Before the first stroke", REVIEW_KEYS, {})
    game.key("Left")
    game.type("l")
    verdict = re.compile(r"Stroke 1 of 8   Player 1 drew 0 2 1 2   %s" % VERDICTS)
    game.wait("Left stays before the first stroke, l steps to the first",
              lambda: verdict.fullmatch(game.screen()[STATUS_ROW].rstrip()) and game.board_rows() == board(shown(1)))
    game.type("0111")
    game.key("Space")
    game.key("End")
    game.key("Right")
    game.wait_screen("End: the last stroke again, and nothing drawn", "Stroke 8 of 8   Player 2 drew 3 3 4 3   "
                     "threw the win away", REVIEW_KEYS, strokes)
    styled = game.styled_screen()
    if any(attributes["fg"] is not None for line in styled for _, attributes in line):
        game.fail("NO_COLOR: colour in the review")
    print("ok: NO_COLOR: no colour in the review")
    game.type("v")
    game.wait("v: the game exactly as it was", lambda: game.screen() == before)
    game.wait("the cursor on 3 3 4 3 again", lambda: reversed_cells(game, (3, 3, 4, 3)))
    game.type("0111")
    strokes[WINNING_STROKE] = 1
    game.wait_screen("and it goes on: Player 1 takes the win", "Player 1 wins", "n: new game   q: quit", strokes)
    game.type("v")
    game.wait_screen("v after the win", "Stroke 9 of 9   Player 1 drew 0 1 1 1   kept the win", REVIEW_KEYS, strokes)
    game.key("Escape")
    game.wait_screen("Esc: the won game", "Player 1 wins", "n: new game   q: quit", strokes)
    game.type("q")
    game.wait_exit(0, "q after the review")

    game = Game(terminal, program, ["-i", "--lang=en", "--computer=2", "--think=30", "--load=" + LOST_AFTER_SEVEN])
    sign = re.compile(r"Player 2 is thinking .  (\d+\.\d) / 30\.0 s   Player 2 is the computer \(hard\)")
    game.wait("the computer thinks two seconds", lambda: (lambda found: found and float(found.group(1)) >= 2.0)(
        sign.fullmatch(game.status_now())))
    game.type("v")
    verdict = re.compile(r"Stroke 7 of 7   Player 1 drew 0 4 1 4   %s" % VERDICTS)
    game.wait("v while the computer thinks: the review instead",
              lambda: verdict.fullmatch(game.screen()[STATUS_ROW].rstrip()))
    game.type("v")
    game.wait("after the review, the computer thinks again from the start",
              lambda: (lambda found: found and float(found.group(1)) < 2.0)(sign.fullmatch(game.status_now())))
    seven = [tuple(int(digit) for digit in stroke) for stroke in LOST_AFTER_SEVEN.split("-")]
    game.wait_screen("its stroke not drawn meanwhile", None, None,
                     {stroke: 1 + index % 2 for index, stroke in enumerate(seven)})
    game.type("q")
    game.wait_exit(0, "q while the computer thinks again")

    game = Game(terminal, program, ["-i", "--lang=ja", "--load=" + BELOW_BUT_ONE + "-3444"])
    strokes = dict(BELOW_BUT_ONE_STROKES)
    strokes[(3, 4, 4, 4)] = 1
    game.wait_screen("in Japanese: the loaded game", None, "", strokes)
    game.type("v")
    # 7手目(全7手), プレイヤー1が引いた線: 3 4 4 4, 勝ちを逃した
    game.wait_screen("the review in Japanese",
                     "7\u624b\u76ee(\u51687\u624b)   \u30d7\u30ec\u30a4\u30e4\u30fc1\u304c\u5f15\u3044\u305f"
                     "\u7dda: 3 4 4 4   \u52dd\u3061\u3092\u9003\u3057\u305f", None, strokes)
    game.key("Escape")
    game.wait_screen("Esc: the game again", None, "", strokes)
    game.type("v")
    game.wait_screen("v again: the review runs", "\u5bfe\u5c40\u3092\u8abf\u3079\u3066\u3044\u307e\u3059\u2026")
    os.kill(game.pid(), 15)
    game.wait_exit(128 + 15, "SIGTERM in the review")
    line = game_left_line(BELOW_BUT_ONE + "-3444", " --lang=ja")
    game.wait("after SIGTERM, the game as it was", lambda: game.shows_line(line))


SCENARIOS = {
    "keys": game_by_keys,
    "refusals": refusals_undo_and_rules,
    "easy": lambda t, p: computer_game(t, p, "easy", 3),
    "medium": lambda t, p: computer_game(t, p, "medium", 5),
    "hard": lambda t, p: computer_game(t, p, "hard", 7),
    "thinking": thinking_and_quit,
    "mouse": mouse_and_sigterm,
    "resize": resize_and_sighup,
    "locale": texts_by_locale,
    "suspend": suspend_and_resume,
    "undo": undo_and_redo,
    "terminals": refused_terminals,
    "no_colour": no_colour,
    "flow": flow_control,
    "sigquit": quit_signal_while_thinking,
    "suspend_thinking": suspend_while_thinking,
    "load": load_and_the_game_left,
    "new": new_game_asks,
    "small": small_window_and_winners,
    "analysis": analysis_marks,
    "review": review_steps,
}


def main():
    args = sys.argv[1:]
    if "--" not in args or args.index("--") + 1 == len(args):
        print(__doc__)
        return 2
    program = args[args.index("--") + 1:]
    options = args[:args.index("--")]
    only = options[options.index("--only") + 1] if "--only" in options else None
    def scenarios(terminal, workdir):
        for name, scenario in SCENARIOS.items():
            if only is None or name == only:
                print("== %s" % name)
                scenario(terminal, program)

    return run_with_tmux("kanji-duel-full-screen-", Terminal, scenarios, "full-screen terminal test passed")

if __name__ == "__main__":
    sys.exit(main())
