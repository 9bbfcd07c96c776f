"""--analyse: positions of known value, their rotations, and every kind of bad input.

usage: analyse.py --newline lf|crlf -- PROGRAM [ARGS...]

The positions are built here from the rules alone. A set of drawn strokes
in which every shape misses at least two segments, and to which no stroke
can be added without leaving a shape one segment short, is lost for the
player to move: any stroke lets the opponent complete a kanji. One such set
less one stroke, where that stroke is the only one that keeps every shape
two short, is won by exactly that stroke.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kanji_rules  # noqa: E402
import plain_game  # noqa: E402
from kanji_rules import ALL_STROKES, cell, completes_kanji, immediate_wins, safe, safe_strokes  # noqa: E402

TIMEOUT = float(os.environ.get("KANJI_DUEL_TIMEOUT", "60"))


def cells_of(strokes):
    return {cell(s) for s in strokes}


def maximal_safe_set(order):
    """Strokes taken in the given order while the set stays safe."""
    drawn = []
    for stroke in order:
        if safe(cells_of(drawn + [stroke])):
            drawn.append(stroke)
    assert not safe_strokes(cells_of(drawn))
    return drawn


def rotate(stroke):
    """A quarter turn clockwise on screen: (x, y) -> (4 - y, x)."""
    x1, y1, x2, y2 = stroke
    return kanji_rules.normal_form(4 - y1, x1, 4 - y2, x2)


def text(strokes):
    return "".join("%d %d %d %d\n" % s for s in strokes).encode("ascii")


def won_by_one_stroke():
    """A safe set whose only safe stroke leaves the opponent none."""
    for shift in range(len(ALL_STROKES)):
        full = maximal_safe_set(ALL_STROKES[shift:] + ALL_STROKES[:shift])
        for stroke in full:
            rest = [s for s in full if s != stroke]
            if safe_strokes(cells_of(rest)) == [stroke]:
                return rest, stroke
    raise AssertionError("no position won by a single safe stroke")


def run(program, stdin, args, batch=("--analyse", "--think=0.5", "--seed=1")):
    done = subprocess.run(program + list(batch) + args, input=stdin,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
    return done.returncode, done.stdout, done.stderr


def game_text(strokes):
    return "-".join("%d%d%d%d" % s for s in strokes)


def stroke_words(stroke):
    return "%d %d %d %d" % stroke


def main():
    args = sys.argv[1:]
    newline = b"\r\n" if args[args.index("--newline") + 1] == "crlf" else b"\n"
    program = args[args.index("--") + 1:]
    failures = []
    checks = []

    def answer(name, strokes, want_value, allowed, extra=(), stdin=None):
        """The one line for `strokes`: the value, and a stroke among `allowed`
        (None: any legal undrawn stroke). Gives the stroke, or None when the
        line is wrong. The strokes are standard input unless `stdin` is given."""
        status, out, err = run(program, text(strokes) if stdin is None else stdin, list(extra))
        words = out.decode("ascii", "replace").rstrip("\r\n").split(" ")
        problem = None
        if status != 0 or err:
            problem = "exit status %d, standard error %r" % (status, err)
        elif not out.endswith(newline) or out.count(b"\n") != 1 or len(words) != 5:
            problem = "not one line of a value and four numbers: %r" % out
        else:
            stroke = tuple(int(w) for w in words[1:])
            if words[0] != want_value:
                problem = "value %s, expected %s" % (words[0], want_value)
            elif not kanji_rules.legal(stroke) or stroke != kanji_rules.normal_form(*stroke):
                problem = "%s is no legal stroke in normal form" % (stroke,)
            elif cell(stroke) in cells_of(strokes):
                problem = "%s is already drawn" % (stroke,)
            elif allowed is not None and stroke not in allowed:
                problem = "stroke %s, expected one of %s" % (stroke, sorted(allowed))
        checks.append(name)
        print("%s %s: %s" % ("FAIL" if problem else "ok:", name, problem or out.strip().decode()))
        if problem:
            failures.append(name)
            return None
        return stroke

    def refused(name, stdin, message, extra=(), status_wanted=1, lines_after=(), batch=None):
        status, out, err = run(program, stdin, list(extra), *([] if batch is None else [batch]))
        want = b"".join(line.encode("ascii") + newline for line in ["kanji-duel: " + message] + list(lines_after))
        ok = status == status_wanted and out == b"" and err == want
        checks.append(name)
        print("%s %s: exit %d, %r" % ("ok:" if ok else "FAIL", name, status, err))
        if not ok:
            failures.append(name)

    # 山 in the top-left window, one segment short: the mover completes it (or
    # the 下 that the same strokes leave one short).
    mountain = [(0, 1, 0, 2), (0, 2, 1, 2), (1, 0, 1, 1), (1, 1, 1, 2), (1, 2, 2, 2)]
    answer("a kanji one stroke short is won at once", mountain, "win", immediate_wins(cells_of(mountain)))

    lost = maximal_safe_set(ALL_STROKES)
    won, winning_stroke = won_by_one_stroke()
    for quarter_turns in range(4):
        answer("no safe stroke left: lost (%d quarter turns)" % quarter_turns, lost, "loss", None)
        answer("one safe stroke left, after which none: won by it (%d quarter turns)" % quarter_turns, won, "win",
               [winning_stroke])
        lost = [rotate(s) for s in lost]
        won = [rotate(s) for s in won]
        winning_stroke = rotate(winning_stroke)
    # The empty grid is a win for Player 1; the opening book answers it, and
    # every reply to its first stroke, without thinking at all.
    first = answer("the empty grid is won, from the book at once", [], "win", None, ["--think=0"])
    if first is not None:
        after = cells_of([first])
        for reply in [s for s in ALL_STROKES if cell(s) not in after][::7]:
            answer("after %s and the reply %s: won, from the book at once" % (first, reply), [first, reply], "win",
                   None, ["--think=0"])
        # Player 2 to move after the book's stroke is lost, by the book.
        answer("after the book's first stroke Player 2 is lost, from the book at once", [first], "loss", None,
               ["--think=0"])
    answer("the strokes' order and end points do not matter", [(s[2], s[3], s[0], s[1]) for s in reversed(lost)],
           "loss", None)
    answer("easy level takes the immediate win too", mountain, "win", immediate_wins(cells_of(mountain)),
           ["--level=easy"])

    refused("a stroke off the grid", b"1 1 2 1\n4 0 5 0\n", "stroke 2: out of range coordinates")
    refused("a number too large for the grid", b"2147483648 0 1 0\n", "stroke 1: out of range coordinates")
    for name, stroke in (("a diagonal", b"0 0 1 1"), ("a stroke of length zero", b"2 2 2 2"),
                         ("a stroke two units long", b"0 0 2 0")):
        refused(name, b"1 1 2 1\n" + stroke + b"\n", "stroke 2: not a stroke between neighbouring dots")
    refused("a word that is no number", b"hello 1 2 1\n", "stroke 1: 'hello' is not a number")
    refused("a word that is no number, later on", b"1 1 2 1 0 0 1 0\nx 0 1 0\n", "stroke 3: 'x' is not a number")
    refused("a long word is shown by its beginning", b"abcdefghijklmnopq 0 1 0\n",
            "stroke 1: 'abcdefghijkl'... is not a number")
    refused("a word's control bytes are escaped", b"\x1b[2J 0 1 0\n", "stroke 1: '\\033[2J' is not a number")
    refused("a stroke drawn twice", b"1 1 2 1\n0 0 1 0\n2 1 1 1\n", "stroke 3: already entered")
    refused("strokes that complete a kanji", text(mountain + [(2, 1, 2, 2)]),
            "stroke 6: completes a kanji, so the game is over")
    refused("input that ends inside a stroke", b"1 1 2 1\n0 0", "stroke 2: the input ends inside the stroke")

    # --load: the game in the page's text in place of standard input, which
    # is not read (its word would be refused).
    unread = b"hello\n"
    answer("--load: a kanji one stroke short is won at once", mountain, "win", immediate_wins(cells_of(mountain)),
           ["--load=" + game_text(mountain)], unread)
    answer("--load: no safe stroke left is lost", lost, "loss", None, ["--load", game_text(lost)], unread)
    answer("--load: its ends in either order", [(s[2], s[3], s[0], s[1]) for s in won], "win", [winning_stroke],
           ["--load=" + game_text([(s[2], s[3], s[0], s[1]) for s in won])], unread)
    answer("--load=: the empty grid", [], "win", None, ["--load=", "--think=0"], unread)
    refused("--load: strokes that complete a kanji", unread, "stroke 6: completes a kanji, so the game is over",
            ["--load=" + game_text(mountain + [(2, 1, 2, 2)])])
    # A bad text is refused as the page refuses it: its first bad stroke, and why.
    try_help = ["Try 'kanji-duel --help' for more information."]
    for name, game, number, stroke, why in [
            ("a diagonal", "1121-0011", 2, "0011", "does not join two neighbouring dots"),
            ("two units long", "0020", 1, "0020", "does not join two neighbouring dots"),
            ("a number above 4", "1121-4050", 2, "4050", "leaves the grid (each number is 0 to 4)"),
            ("three digits", "1121-001", 2, "001", "is not four digits"),
            ("spaces between the numbers", "1 1 2 1", 1, "1 1 2 1", "is not four digits"),
            ("a separator at the end", "1121-", 2, "", "is not four digits"),
            ("drawn twice, the other way", "1121-0010-2111", 3, "2111", "is drawn already"),
            ("the first bad stroke is named", "1121-1121-9999", 2, "1121", "is drawn already"),
            ("a stroke after the win", game_text(mountain + [(2, 1, 2, 2), (3, 3, 3, 4)]), 7, "3334",
             "comes after the winning stroke")]:
        refused("--load refuses %s" % name, unread,
                "invalid game '%s' for '--load': stroke %d, '%s', %s" % (game, number, stroke, why),
                ["--load=" + game], 2, try_help)
    refused("--load's control bytes are escaped", unread,
            "invalid game '\\033[2J' for '--load': stroke 1, '\\033[2J', is not four digits",
            ["--load=\x1b[2J"], 2, try_help)

    # --all and --review: the output lines, whole.
    def lines_of(args, stdin):
        status, out, err = run(program, stdin, list(args), ())
        if status != 0 or err or (out and not out.endswith(newline)):
            return None, "exit status %d, standard error %r, output %r" % (status, err, out[-40:])
        return out.decode("ascii").split(newline.decode())[:-1], None

    def report(name, problem, shown=""):
        checks.append(name)
        print("%s %s: %s" % ("FAIL" if problem else "ok:", name, problem or shown))
        if problem:
            failures.append(name)

    def listed(name, args, stdin, want):
        got, problem = lines_of(args, stdin)
        if problem is None and got != want:
            problem = "got %r, expected %r" % (got, want)
        report(name, problem, "%d lines" % len(want))
        return got

    def every_stroke(drawn, value_of):
        """--all's lines for `drawn`, each stroke's value given by `value_of`."""
        return ["%s %s" % (stroke_words(s), value_of(s)) for s in sorted(set(ALL_STROKES) - set(drawn))]

    everything = ["--analyse", "--all"]
    won, winning_stroke = won_by_one_stroke()
    for quarter_turns in range(2):
        # Every stroke but the one safe stroke leaves the opponent a kanji to complete.
        listed("--all: one safe stroke wins, every other loses (%d quarter turns)" % quarter_turns,
               everything + ["--think=0.5"], text(won),
               every_stroke(won, lambda s: "win" if s == winning_stroke else "loss"))
        won = [rotate(s) for s in won]
        winning_stroke = rotate(winning_stroke)
    # Strokes that complete a kanji, and strokes that leave the opponent one,
    # cost nothing: they are known with no time at all.
    short = immediate_wins(cells_of(mountain))
    listed("--all: a kanji one stroke short, with no time: its completions win, the rest lose",
           everything + ["--think=0"], text(mountain), every_stroke(mountain, lambda s: "win" if s in short else "loss"))
    listed("--all: no safe stroke left, with no time: every stroke loses", everything + ["--think=0", "--load=" +
           game_text(lost)], unread, every_stroke(lost, lambda s: "loss"))
    # The empty grid from the book: its first stroke wins, turned any way.
    book_stroke = answer("the book's first stroke", [], "win", None, ["--think=0"])
    if book_stroke is not None:
        turns = [book_stroke]
        for _ in range(3):
            turns.append(rotate(turns[-1]))
        got, problem = lines_of(everything + ["--think=0"], b"")
        strokes = None if got is None else [tuple(int(w) for w in line.split(" ")[:4]) for line in got]
        if problem is None and strokes != sorted(ALL_STROKES):
            problem = "not every stroke in order: %r" % strokes
        if problem is None and not all("%s win" % stroke_words(s) in got for s in turns):
            problem = "the book's strokes %s are not all win in %r" % (turns, got)
        if problem is None and any(line.split(" ")[4] not in ("win", "loss", "unknown") for line in got):
            problem = "a value that is no value in %r" % got
        report("--all: the empty grid with no time, the book's stroke turned four ways wins", problem)
        listed("--all: after the book's first stroke, with no time, every stroke loses by the book",
               everything + ["--think=0"], text([book_stroke]), every_stroke([book_stroke], lambda s: "loss"))

    # The empty grid with no time at all: every stroke's value comes from the
    # table of known values, none unknown. The ten first strokes up to
    # rotation, as the project's pass found them for Player 1.
    first_wins = [(0, 0, 1, 0), (1, 0, 2, 0), (2, 0, 3, 0), (3, 0, 4, 0), (2, 0, 2, 1), (3, 0, 3, 1)]
    first_losses = [(1, 0, 1, 1), (1, 1, 2, 1), (2, 1, 3, 1), (2, 1, 2, 2)]
    first_values = {}
    for strokes, value in ((first_wins, "win"), (first_losses, "loss")):
        for stroke in strokes:
            for _ in range(4):
                first_values[stroke] = value
                stroke = rotate(stroke)
    assert sorted(first_values) == sorted(ALL_STROKES)
    listed("--all: the empty grid with no time, every first stroke proved", everything + ["--think=0"], b"",
           every_stroke([], lambda s: first_values[s]))

    # The budget is for all the strokes together: half a second early in the
    # game, where each of the 36 strokes would use up a budget of its own.
    early = [(0, 0, 1, 0), (2, 2, 2, 3), (4, 1, 4, 2), (1, 4, 2, 4)]
    started = time.monotonic()
    got, problem = lines_of(everything + ["--think=0.5"], text(early))
    elapsed = time.monotonic() - started
    if problem is None and elapsed > 5 * TIMEOUT / 60:
        problem = "took %.1f s" % elapsed
    report("--all: --think is the time of all the strokes together", problem, "%.1f s" % elapsed)
    # By nodes it repeats exactly, and a bigger budget proves more.
    middle = plain_game.late_positions(1, 3, fewest=9)[0]
    small, problem = lines_of(everything + ["--nodes=2000"], text(middle))
    again, _ = lines_of(everything + ["--nodes=2000"], text(middle))
    large, _ = lines_of(everything + ["--nodes=2000000"], text(middle))
    if problem is None and small != again:
        problem = "two runs differ: %r and %r" % (small, again)
    if problem is None and sum(l.endswith("unknown") for l in small) <= sum(l.endswith("unknown") for l in large):
        problem = "2000 nodes prove as much as 2000000: %r, %r" % (small, large)
    report("--all: --nodes is reproducible and is the budget of all the strokes", problem)

    # Every value that --all proves at late positions is the plain
    # recursion's, and with time enough every one is proved.
    for number, drawn in enumerate(plain_game.late_positions(6, 11)):
        bits = plain_game.bits_of(drawn)
        listed("--all: late position %d agrees with the plain recursion" % number,
               everything + ["--think=20", "--load=" + game_text(drawn)], unread,
               every_stroke(drawn, lambda s: plain_game.stroke_value(bits, s)))

    # --review: a game whose last strokes are a mistake and its punishment.
    # From `won` the one safe stroke wins; any other leaves the opponent a
    # kanji to complete, which the opponent then does.
    mistake = next(s for s in ALL_STROKES if s not in won and s != winning_stroke)
    punished = immediate_wins(cells_of(won + [mistake]))[0]
    game = won + [mistake, punished]
    reviewed, problem = lines_of(["--review", "--nodes=3000000"], text(game))
    if problem is None:
        want_last = ["%d %s win loss" % (len(game) - 1, stroke_words(mistake)),
                     "%d %s win win" % (len(game), stroke_words(punished))]
        if len(reviewed) != len(game) or reviewed[-2:] != want_last:
            problem = "got %r, expected it to end %r" % (reviewed, want_last)
        # The other lines: numbered, the stroke drawn, and every value proved
        # the plain recursion's, for the player who drew the stroke.
        for index, line in enumerate(reviewed[:-2] if problem is None else []):
            number, x1, y1, x2, y2, before, after = line.split(" ")
            bits = plain_game.bits_of(game[:index])
            if int(number) != index + 1 or (int(x1), int(y1), int(x2), int(y2)) != game[index]:
                problem = "line %r is not stroke %d, %s" % (line, index + 1, game[index])
            elif index >= 15 and (before not in ("unknown", plain_game.position_value(bits)) or
                                  after not in ("unknown", plain_game.stroke_value(bits, game[index]))):
                problem = "line %r disagrees with the plain recursion" % line
    report("--review: the mistake goes from win to loss, the winning stroke ends win", problem,
           " / ".join(reviewed[-2:]) if reviewed else "")
    if reviewed is not None:
        listed("--review: --load gives the same, by nodes exactly", ["--review", "--nodes=3000000",
               "--load=" + game_text(game)], unread, reviewed)
    listed("--review: --analyse may be given too; no stroke, no line", ["--analyse", "--review"], b"", [])
    refused("--review: a stroke after the winning one", text(mountain + [(2, 1, 2, 2), (3, 3, 3, 4)]),
            "stroke 7: comes after the winning stroke", batch=["--review"])
    refused("--review: a stroke off the grid", b"1 1 2 1\n4 0 5 0\n", "stroke 2: out of range coordinates",
            batch=["--review"])
    refused("--all: strokes that complete a kanji", text(mountain + [(2, 1, 2, 2)]),
            "stroke 6: completes a kanji, so the game is over", batch=everything)
    refused("--all: input that ends inside a stroke", b"1 1 2 1\n0 0", "stroke 2: the input ends inside the stroke",
            batch=everything)
    refused("--all --load: a game already won", unread, "stroke 6: completes a kanji, so the game is over",
            ["--load=" + game_text(mountain + [(2, 1, 2, 2)])], batch=everything)
    for args, message in [
            (["--all"], "option '--all' needs '--analyse'"),
            (["--analyse", "--all", "--review"], "options '--all' and '--review' cannot be combined"),
            (["--review", "--all"], "options '--review' and '--all' cannot be combined"),
            (["--review", "--interactive"], "options '--interactive' and '--review' cannot be combined"),
            (["-i", "--analyse", "--all"], "options '--interactive' and '--all' cannot be combined")]:
        refused("%s is a usage error" % " ".join(args), b"", message, status_wanted=2, lines_after=try_help,
                batch=args)


    assert completes_kanji(cells_of(mountain + [(2, 1, 2, 2)]))
    print("%d passed, %d failed" % (len(checks) - len(failures), len(failures)))
    sys.exit(1 if failures else 0)


main()
