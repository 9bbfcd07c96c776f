"""Transcript testing for kanji-duel: exact input, exact output bytes, exit status.

Expected screens are assembled from literal lines: the rules screen's texts
and shape picture, the empty grid, and grids with given strokes drawn by
placing dashes and bars in the text columns where the grid puts them.
"""

import difflib
import os
import subprocess
import sys
import tempfile

# --- the opening screen --------------------------------------------------

RULES_TEXTS = [
    "【遊び方】",
    "このプログラムは2人のプレイヤーが交互に座標を入力する対戦ゲームです。",
    "プレイヤーは 2 点の座標を指定して線を引きます。ただし斜めに線を引くことはできません。",
    "入力の引数は、 x軸の値 y軸の値 x軸の値 y軸の値 の順でスペースキー、",
    "若しくはエンターキーによる改行で区切ります。",
    "例えば  1 1 2 1 と入力した場合以下のように線が描写されます。例の場合 2 1 1 1 と入力しても同じ線が引かれます。",
    "交互に値を入力し、以下のような「山」か「下」の漢字を最後の一筆で完成させた方のプレイヤーが勝ちです。",
    "また漢字は次のように90度ずつ回転したそれぞれの形でも有効です。",
    "ゲームを始めるにはEnterキーを押してください",
]
RULES_TEXT_BYTES = [10, 69, 85, 67, 44, 109, 100, 62, 43]

SHAPE_PICTURE = [
    "  0   1   2   3   4      0   1   2   3   4       0   1   2   3   4",
    "0 *   *   *   *   *    0 *   *   *   *   *     0 *   *   *   *   *",
    "",
    "1 *   *   *   *   *    1 *   *---*---*   *     1 *   *   *   *   *",
    "          |                      |                                ",
    "2 *   *   *   *   *    2 *   *   *---*   *     2 *   *   *   *---*",
    "      |   |   |                  |                               |",
    "3 *   *---*---*   *    3 *   *   *   *   *     3 *   *   *---*---*",
    "                                                                 |",
    "4 *   *   *   *   *    4 *   *   *   *   *     4 *   *   *   *---*",
]

# --- the grid ------------------------------------------------------------

GAP_LINE = " " * 22
EMPTY_GRID = [
    "  0   1   2   3   4",
    "0 *   *   *   *   *",
    GAP_LINE,
    "1 *   *   *   *   *",
    GAP_LINE,
    "2 *   *   *   *   *",
    GAP_LINE,
    "3 *   *   *   *   *",
    GAP_LINE,
    "4 *   *   *   *   *",
]


def grid(*strokes):
    """The grid with the given strokes, each as entered: (x1, y1, x2, y2).

    A horizontal stroke from (x, y) fills text columns 3 + 4x to 5 + 4x of
    dot line y with dashes; a vertical one from (x, y) puts a bar in text
    column 2 + 4x of the gap line below row y.
    """
    lines = [list(line) for line in EMPTY_GRID]
    for x1, y1, x2, y2 in strokes:
        x, y = min(x1, x2), min(y1, y2)
        if y1 == y2:
            assert abs(x1 - x2) == 1, "not a unit stroke"
            lines[1 + 2 * y][3 + 4 * x : 6 + 4 * x] = "---"
        else:
            assert x1 == x2 and abs(y1 - y2) == 1, "not a unit stroke"
            lines[2 + 2 * y][2 + 4 * x] = "|"
    return ["".join(line) for line in lines]


RULES_SCREEN = (
    RULES_TEXTS[0:6]
    + [""]
    + grid((1, 1, 2, 1))
    + [""]
    + RULES_TEXTS[6:8]
    + [""]
    + SHAPE_PICTURE
    + [""]
    + [RULES_TEXTS[8]]
)

# --- the screens of a turn -----------------------------------------------

PROMPT = {1: "Player 1 Input", 2: "Player 2 Input"}
OUT_OF_RANGE = "Out of range coordinates. Please enter coordinates again"
ALREADY_ENTERED = "Those are the coordinates you already entered. Please enter coordinates again"
CONTINUE = "Continue? (y/n)"
ENTER_AGAIN = "Enter again"


def turn(board, player):
    """The opening of a pass: empty line, grid, empty line, prompt."""
    return [""] + board + ["", PROMPT[player]]


def refused(message):
    return ["", message]


def win(board, player):
    """The announcement after a completing stroke, up to the question."""
    return [""] + board + ["", "Player%d Win!" % player, "", CONTINUE]


# --- running ---------------------------------------------------------------


def encode(lines, newline, encoding="cp932"):
    out = bytearray()
    for line in lines:
        out += line.encode(encoding) if isinstance(line, str) else line
        out += newline
    return bytes(out)


class Case:
    """One transcript: what it shows, the exact input, the expected lines.

    Optionally: the command-line arguments, variables set in the environment,
    the encoding the expected Japanese lines are written in, and the exact
    lines expected on standard error (None: not checked).
    """

    def __init__(self, name, about, stdin, lines, status=0, args=(), env=None, encoding="cp932", stderr=None):
        self.name, self.about, self.stdin, self.lines, self.status = name, about, stdin, lines, status
        self.args, self.env, self.encoding, self.stderr = list(args), env, encoding, stderr


def _visible(data):
    return [repr(line) for line in data.split(b"\n")]


def _run_to_file(command, stdin, timeout, env):
    """Runs with standard output a regular file rather than a pipe."""
    with tempfile.TemporaryFile() as out:
        run = subprocess.run(command, input=stdin, stdout=out, stderr=subprocess.PIPE, timeout=timeout, env=env)
        out.seek(0)
        return out.read(), run.returncode, run.stderr


def run_cases(cases, program, newline, timeout, to_file=False):
    passed = failed = 0
    for case in cases:
        expected = encode(case.lines, newline, case.encoding)
        expected_stderr = None if case.stderr is None else encode(case.stderr, newline)
        env = None
        if case.env is not None:
            env = dict(os.environ)
            for name, value in case.env.items():
                if value is None:
                    env.pop(name, None)
                else:
                    env[name] = value
        got_stderr = b""
        try:
            if to_file:
                got, status, got_stderr = _run_to_file(program + case.args, case.stdin, timeout, env)
            else:
                run = subprocess.run(program + case.args, input=case.stdin, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, timeout=timeout, env=env)
                got, status, got_stderr = run.stdout, run.returncode, run.stderr
        except subprocess.TimeoutExpired as timed_out:
            got, status = timed_out.stdout or b"", "timeout after %ss" % timeout
        stderr_ok = expected_stderr is None or got_stderr == expected_stderr
        if got == expected and status == case.status and stderr_ok:
            passed += 1
            continue
        failed += 1
        print("FAIL %s: %s" % (case.name, case.about))
        if status != case.status:
            print("  exit status %s, expected %s" % (status, case.status))
        if not stderr_ok:
            print("  standard error %r, expected %r" % (got_stderr, expected_stderr))
        elif got_stderr:
            print("  standard error %r" % got_stderr)
        if got != expected:
            print("  output differs (%d bytes, expected %d):" % (len(got), len(expected)))
            diff = difflib.unified_diff(_visible(expected), _visible(got), "expected", "got", lineterm="", n=2)
            for line in list(diff)[:60]:
                print("  " + line)
    print("%d passed, %d failed" % (passed, failed))
    return failed == 0


def main(suites):
    args = sys.argv[1:]
    split = args.index("--")
    options, program = args[:split], args[split + 1 :]
    suite = options[options.index("--suite") + 1]
    newline = b"\r\n" if options[options.index("--newline") + 1] == "crlf" else b"\n"
    timeout = float(os.environ.get("KANJI_DUEL_TIMEOUT", "30"))
    ok = run_cases(suites[suite](), program, newline, timeout, to_file="--stdout-file" in options)
    sys.exit(0 if ok else 1)
