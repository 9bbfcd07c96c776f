"""Plays one short scripted game on an installed kanji-duel and checks every byte.

usage: scripted_game.py --newline lf|crlf -- PROGRAM [ARGS...]

The game: Enter at the rules screen, then five strokes that build 下 upright
in the bottom-right square of the grid, the last of them Player 1's, then the
answer n. The expected screens are assembled from the transcript helpers.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import transcript  # noqa: E402

# 下 upright in the window at (2, 2): bar, long stroke, short stroke to the
# right; the bar's right half is typed from its right end.
STROKES = [(2, 2, 3, 2), (4, 2, 3, 2), (3, 2, 3, 3), (3, 3, 3, 4), (3, 3, 4, 3)]


def short_game():
    stdin = b"\n" + b"".join(b"%d %d %d %d\n" % stroke for stroke in STROKES) + b"n\n"
    lines = list(transcript.RULES_SCREEN)
    for drawn in range(len(STROKES)):
        lines += transcript.turn(transcript.grid(*STROKES[:drawn]), 1 + drawn % 2)
    lines += transcript.win(transcript.grid(*STROKES), 1)
    return [transcript.Case("short_game", "five strokes, Player 1 wins, then n", stdin, lines)]


def main():
    args = sys.argv[1:]
    split = args.index("--")
    options, program = args[:split], args[split + 1 :]
    newline = b"\r\n" if options[options.index("--newline") + 1] == "crlf" else b"\n"
    ok = transcript.run_cases(short_game(), program, newline, timeout=30)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
