#!/usr/bin/env python3
"""The full screen (--interactive) through a pseudo-terminal: the bytes it
writes to the terminal per stroke and per cursor move after the first screen,
and the time from a key to the end of the update it causes.

usage: bench/full_screen_pty.py [--games N] -- PROGRAM

The game runs on a pseudo-terminal of 80 x 24 (TERM=xterm-256color,
LC_ALL=C.UTF-8, --lang=en). Each game draws the 20 horizontal strokes, which
complete no kanji, row by row with the cursor: an arrow key to the next
place, then Space. After each key the benchmark reads until its update has
begun (for Space, until the stroke's line has come) and the terminal has
then been quiet for QUIET seconds; the key's bytes are all it read, and its
time is from the write of the key to the arrival of the last of them. Prints
the median and the largest of each, over every key of every game, and exits 1
when a stroke's update lacks its player's line or the game does not quit
with status 0.
"""

import argparse
import fcntl
import os
import select
import statistics
import struct
import subprocess
import sys
import termios
import time

QUIET = 0.1
WIDTH, HEIGHT = 80, 24
# The light and the heavy horizontal line in UTF-8: the strokes of Player 2 and 1.
LINE_GLYPHS = ("\u2500".encode(), "\u2501".encode())
# The arrows as xterm sends them in the keypad mode that curses sets.
KEYS = {"Space": b" ", "Right": b"\x1bOC", "Left": b"\x1bOD", "Up": b"\x1bOA", "Down": b"\x1bOB"}


def read_quiet(master, quiet=QUIET, limit=10.0, must=b""):
    """All bytes until `quiet` seconds pass without one, once at least one
    byte, and `must`, have come (on a busy machine an update may start late);
    and when the last came."""
    data, last = b"", time.monotonic()
    end = last + limit
    while time.monotonic() < end:
        ready, _, _ = select.select([master], [], [], quiet)
        if not ready:
            if data and must in data:
                break
            continue
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the game has closed the terminal
            break
        if not chunk:
            break
        data += chunk
        last = time.monotonic()
    return data, last


def route():
    """The keys of one game: from the cursor's start (1 2 2 2) to 0 0 1 0,
    then each row of horizontal strokes, left to right and back."""
    keys = [("move", "Up")] * 4 + [("move", "Left")]
    for y in range(5):
        for x in range(4):
            keys.append(("stroke", "Space"))
            if x < 3:
                keys.append(("move", "Right" if y % 2 == 0 else "Left"))
        if y < 4:
            keys += [("move", "Down")] * 2
    return keys


def play(program):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", HEIGHT, WIDTH, 0, 0))
    env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
    process = subprocess.Popen(program + ["-i", "--lang=en"], stdin=slave, stdout=slave, stderr=subprocess.PIPE,
                               env=env, start_new_session=True)
    os.close(slave)
    first = b""
    while b"Player 1 to move" not in first:
        data, _ = read_quiet(master, quiet=0.3)
        if not data:
            raise SystemExit("full_screen_pty: no first screen: %r" % first[-200:])
        first += data
    samples = {"stroke": [], "move": []}
    drawn_right = 0
    for kind, key in route():
        # Player 1's strokes are heavy lines, Player 2's light ones.
        glyph = LINE_GLYPHS[(len(samples["stroke"]) + 1) % 2] if kind == "stroke" else b""
        start = time.monotonic()
        os.write(master, KEYS[key])
        data, last = read_quiet(master, must=glyph)
        samples[kind].append((len(data), last - start))
        drawn_right += kind == "stroke" and glyph in data
    os.write(master, b"q")
    process.wait(timeout=10)
    os.close(master)
    return len(first), samples, process.returncode == 0 and drawn_right == 20


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--games", type=int, default=5)
    args, rest = parser.parse_known_args()
    if "--" not in sys.argv:
        parser.error("PROGRAM after --")
    program = sys.argv[sys.argv.index("--") + 1:]
    firsts, all_samples, failures = [], {"stroke": [], "move": []}, 0
    for _ in range(args.games):
        first, samples, ok = play(program)
        firsts.append(first)
        failures += 0 if ok else 1
        for kind in all_samples:
            all_samples[kind] += samples[kind]
    print("  the first screen: median %d bytes over %d games" % (statistics.median(firsts), len(firsts)))
    print("  %-34s %6s %8s %6s %12s %10s" % ("after the first screen, per key", "keys", "bytes", "max",
                                           "key to end", "max"))
    for kind, label in (("stroke", "Space, drawing a stroke"), ("move", "an arrow, moving the cursor")):
        sizes = [s for s, _ in all_samples[kind]]
        times = [t for _, t in all_samples[kind]]
        print("  %-34s %6d %8.0f %6d %9.2f ms %7.2f ms" % (label, len(sizes), statistics.median(sizes), max(sizes),
                                                           1000 * statistics.median(times), 1000 * max(times)))
    print("  bytes: median over the keys; key to end: from the write of the key to the last byte of its update")
    if failures:
        print("full_screen_pty: %d game(s) did not end as played" % failures)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
