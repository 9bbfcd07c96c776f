"""Games against the computer, followed stroke by stroke.

usage: computer_games.py --newline lf|crlf -- PROGRAM [ARGS...]

The computer's strokes are the one thing the test cannot know beforehand.
The test plays the human's side over pipes, reads each line as it comes,
and builds every expected line from the same literal pieces as the other
transcripts: after the computer's prompt the next line must be a stroke in
normal form that is legal and not yet drawn, and from then on the grids,
prompts, refusals and the winner's line must follow from it exactly. At
every level the computer must take a stroke that completes a kanji when
there is one, and must not leave a safe position unsafe while a safe
stroke exists (safe: every shape misses at least two segments).
"""

import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kanji_rules  # noqa: E402
from transcript import (ALREADY_ENTERED, CONTINUE, ENTER_AGAIN, OUT_OF_RANGE, RULES_SCREEN, grid,  # noqa: E402
                        turn)

TIMEOUT = float(os.environ.get("KANJI_DUEL_TIMEOUT", "60"))


class Failure(Exception):
    pass


class Session:
    """The program on pipes: lines are read as the program writes them."""

    def __init__(self, command, newline):
        self.newline = newline
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.lines = []
        self.ended = False
        self.seen = []
        self.cond = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        data = b""
        while True:
            chunk = self.process.stdout.read1(65536)
            with self.cond:
                if not chunk:
                    if data:
                        self.lines.append(data)
                    self.ended = True
                    self.cond.notify_all()
                    return
                data += chunk
                while self.newline in data:
                    line, data = data.split(self.newline, 1)
                    self.lines.append(line)
                self.cond.notify_all()

    def next_line(self):
        end = time.monotonic() + TIMEOUT
        with self.cond:
            while not self.lines and not self.ended:
                if not self.cond.wait(timeout=max(0.0, end - time.monotonic())):
                    raise Failure("no line within %ss; last lines: %r" % (TIMEOUT, self.seen[-5:]))
            if not self.lines:
                return None
            line = self.lines.pop(0)
            self.seen.append(line)
            return line

    def expect(self, lines, encoding="cp932"):
        for want in lines:
            want_bytes = want.encode(encoding) if isinstance(want, str) else want
            got = self.next_line()
            if got != want_bytes:
                raise Failure("expected %r, got %r; lines before: %r" % (want_bytes, got, self.seen[-6:-1]))

    def send(self, text):
        self.process.stdin.write(text.encode("ascii") + b"\n")
        self.process.stdin.flush()

    def close_input(self):
        self.process.stdin.close()

    def finish(self):
        """The program writes nothing more and exits with status 0."""
        rest = self.next_line()
        if rest is not None:
            raise Failure("more output after the end: %r" % rest)
        status = self.process.wait(timeout=TIMEOUT)
        error = self.process.stderr.read()
        if status != 0 or error:
            raise Failure("exit status %s, standard error %r" % (status, error))
        return b"\n".join(self.seen)


def first_safe_stroke(cells):
    """The human's play: the first safe stroke, else the first undrawn one."""
    strokes = kanji_rules.safe_strokes(cells) or [s for s in kanji_rules.ALL_STROKES
                                                  if kanji_rules.cell(s) not in cells]
    return strokes[0]


def text(stroke):
    return "%d %d %d %d" % stroke


def computer_stroke(session, cells):
    line = session.next_line()
    try:
        stroke = tuple(int(t) for t in line.decode("ascii").split(" "))
    except (ValueError, AttributeError):
        raise Failure("the computer's line %r is not four numbers" % line)
    if len(stroke) != 4 or text(stroke).encode() != line:
        raise Failure("the computer's line %r is not four numbers with one space between" % line)
    if stroke != kanji_rules.normal_form(*stroke) or not kanji_rules.legal(stroke):
        raise Failure("the computer's stroke %s is not a legal stroke in normal form" % text(stroke))
    if kanji_rules.cell(stroke) in cells:
        raise Failure("the computer's stroke %s is already drawn" % text(stroke))
    after = cells | {kanji_rules.cell(stroke)}
    wins = kanji_rules.immediate_wins(cells)
    if wins and stroke not in wins:
        raise Failure("the computer missed the win %s and played %s" % (text(wins[0]), text(stroke)))
    if not wins and kanji_rules.safe(cells) and kanji_rules.safe_strokes(cells) and not kanji_rules.safe(after):
        raise Failure("the computer's %s leaves a safe position unsafe" % text(stroke))
    return stroke


def play_game(session, computer_seats, human_detours=(), answer=None):
    """One game from the empty grid to its winner's line, and the answer to the question.

    `human_detours` are entries the human types before its first real stroke
    (each refused). Gives the winner.
    """
    strokes, cells, turn_count = [], set(), 0
    detours = list(human_detours)
    while True:
        player = 1 + turn_count % 2
        session.expect(turn(grid(*strokes), player))
        if player in computer_seats:
            stroke = computer_stroke(session, cells)
        elif detours:
            entry, message = detours.pop(0)
            session.send(entry)
            session.expect(["", message])
            continue
        else:
            stroke = first_safe_stroke(cells)
            session.send(text(stroke))
        strokes.append(stroke)
        cells.add(kanji_rules.cell(stroke))
        if kanji_rules.completes_kanji(cells):
            session.expect([""] + grid(*strokes) + ["", "Player%d Win!" % player])
            if computer_seats == {1, 2}:
                return player
            session.expect(["", CONTINUE])
            if answer is not None:
                session.send(answer)
            return player
        turn_count += 1


def case_computer_second_twice(program, newline):
    """--computer=2 --level=easy: refusals for the human, a game, y, the same seats again, n."""
    session = Session(program + ["--computer=2", "--level=easy", "--seed=11"], newline)
    session.expect(RULES_SCREEN)
    session.send("")
    play_game(session, {2}, human_detours=[("0 0 2 0", OUT_OF_RANGE), ("1 1 1 1", OUT_OF_RANGE)], answer="y")
    play_game(session, {2}, answer="n")
    session.finish()


def case_computer_first(program, newline, level):
    """--computer=1: the computer opens every game; an answer that is neither y nor n first."""
    session = Session(program + ["--computer=1", "--level=" + level, "--think=0.05", "--seed=3"], newline)
    session.expect(RULES_SCREEN)
    session.send("")
    play_game(session, {1}, answer="Y")
    session.expect([ENTER_AGAIN])
    session.send("n")
    session.finish()


def case_already_entered(program, newline):
    """The human types the computer's own stroke back, ends swapped: refused as already entered."""
    session = Session(program + ["--computer=1", "--level=easy", "--seed=8"], newline)
    session.expect(RULES_SCREEN)
    session.send("")
    session.expect(turn(grid(), 1))
    stroke = computer_stroke(session, set())
    session.expect(turn(grid(stroke), 2))
    session.send("%d %d %d %d" % (stroke[2], stroke[3], stroke[0], stroke[1]))
    session.expect(["", ALREADY_ENTERED] + turn(grid(stroke), 2))
    session.close_input()
    session.finish()


def case_both(program, newline, level, seed):
    """--computer=both: one whole game, the winner's line, exit 0 without a question."""
    session = Session(program + ["--computer=both", "--level=" + level, "--think=0.05", "--seed=%d" % seed],
                      newline)
    session.close_input()
    session.expect(RULES_SCREEN)
    play_game(session, {1, 2})
    return session.finish()


def case_end_of_input_at_the_humans_turn(program, newline):
    """The input ends at the human's prompt: the game stops quietly."""
    session = Session(program + ["--computer=1", "--level=medium", "--seed=2"], newline)
    session.send("")
    session.close_input()
    session.expect(RULES_SCREEN + turn(grid(), 1))
    stroke = computer_stroke(session, set())
    session.expect(turn(grid(stroke), 2))
    session.finish()


def main():
    args = sys.argv[1:]
    split = args.index("--")
    newline = b"\r\n" if args[args.index("--newline") + 1] == "crlf" else b"\n"
    program = args[split + 1:]
    cases = [
        ("computer second, two games", lambda: case_computer_second_twice(program, newline)),
        ("computer first at medium", lambda: case_computer_first(program, newline, "medium")),
        ("computer first at hard", lambda: case_computer_first(program, newline, "hard")),
        ("the computer's stroke typed back", lambda: case_already_entered(program, newline)),
        ("end of input at the human's turn", lambda: case_end_of_input_at_the_humans_turn(program, newline)),
        ("computer against itself at hard", lambda: case_both(program, newline, "hard", 1)),
    ]

    def same_game_twice():
        first = case_both(program, newline, "easy", 5)
        second = case_both(program, newline, "easy", 5)
        if first != second:
            raise Failure("the same seed gave two different games")

    cases.append(("computer against itself at easy, twice with one seed", same_game_twice))
    failed = 0
    for name, run in cases:
        try:
            run()
            print("ok: %s" % name)
        except (Failure, subprocess.TimeoutExpired) as failure:
            failed += 1
            print("FAIL %s: %s" % (name, failure))
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    sys.exit(1 if failed else 0)


main()
