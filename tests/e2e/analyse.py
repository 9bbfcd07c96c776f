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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kanji_rules  # noqa: E402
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


def run(program, stdin, args):
    done = subprocess.run(program + ["--analyse", "--think=0.5", "--seed=1"] + args, input=stdin,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
    return done.returncode, done.stdout, done.stderr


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

    def refused(name, stdin, message, extra=(), status_wanted=1, lines_after=()):
        status, out, err = run(program, stdin, list(extra))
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
    def game_text(strokes):
        return "-".join("%d%d%d%d" % s for s in strokes)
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

    assert completes_kanji(cells_of(mountain + [(2, 1, 2, 2)]))
    print("%d passed, %d failed" % (len(checks) - len(failures), len(failures)))
    sys.exit(1 if failures else 0)


main()
