#!/usr/bin/env python3
"""Writes a scripted game input of at least N passes for the throughput benchmark.

usage: make_input.py --passes N [--seed S] OUTPUT

A pass is one turn prompt answered with one stroke. The script mixes strokes
that are refused as out of range (off the grid, diagonal, too long, of length
zero, not a number, overflowing), strokes refused as already drawn, and
accepted strokes, entered in either end-point order and with varied
separators. It keeps its own copy of the board and the eight winning shapes,
so it knows when a stroke wins: there it answers the continue prompt (now and
then with a refused answer first) and starts the next game. Once N passes are
written it answers the next win with n, so the game ends normally.

It prints one line of counts; the benchmark checks them against the output.
"""

import argparse
import random
import sys

GRID = 5
WINDOW = 3

# 山 upright (bar at the bottom) and 下 upright (bar at the top), as unit
# segments (x1, y1, x2, y2) relative to a window's top-left dot.
MOUNTAIN = [(0, 2, 1, 2), (1, 2, 2, 2), (1, 0, 1, 1), (1, 1, 1, 2), (0, 1, 0, 2), (2, 1, 2, 2)]
BELOW = [(0, 0, 1, 0), (1, 0, 2, 0), (1, 0, 1, 1), (1, 1, 1, 2), (1, 1, 2, 1)]

# Entries that are always refused as out of range, whatever the board holds.
OUT_OF_RANGE = [
    "5 0 6 0", "-1 0 0 0", "4 0 5 0", "0 0 2 0", "2 2 2 2", "1 2 2 1", "0 0 1 1",
    "a b c d", "x 1 2 1", "1 1 2 one", "99999999999 0 1 0", "-2147483648 0 2147483647 0",
    "4294967297 1 2 1", "0x1 1 2 1",
]


def normalized(seg):
    x1, y1, x2, y2 = seg
    return (min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2))


def turned(seg):
    # A quarter turn clockwise on screen (y grows downwards).
    x1, y1, x2, y2 = seg
    return normalized((WINDOW - 1 - y1, x1, WINDOW - 1 - y2, x2))


def all_shapes():
    shapes = []
    for base in (MOUNTAIN, BELOW):
        shape = [normalized(s) for s in base]
        for _ in range(4):
            shapes.append(shape)
            shape = [turned(s) for s in shape]
    placed = []
    for ox in range(GRID - WINDOW + 1):
        for oy in range(GRID - WINDOW + 1):
            for shape in shapes:
                placed.append(frozenset((a + ox, b + oy, c + ox, d + oy) for a, b, c, d in shape))
    return placed


def all_segments():
    segments = []
    for x in range(GRID):
        for y in range(GRID):
            if x + 1 < GRID:
                segments.append((x, y, x + 1, y))
            if y + 1 < GRID:
                segments.append((x, y, x, y + 1))
    return segments


class Writer:
    """Joins tokens with a varied choice of separators."""

    def __init__(self, rng):
        self.rng = rng
        self.parts = []

    def entry(self, text):
        self.parts.append(text)
        self.parts.append(self.rng.choice(["\n", "\n", "\n", " ", "\r\n", "\t"]))

    def stroke(self, seg):
        x1, y1, x2, y2 = seg
        if self.rng.random() < 0.5:
            x1, y1, x2, y2 = x2, y2, x1, y1
        self.entry(f"{x1} {y1} {x2} {y2}")

    def text(self):
        return "".join(self.parts)


def generate(passes_wanted, seed):
    rng = random.Random(seed)
    shapes = all_shapes()
    segments = all_segments()
    out = Writer(rng)
    out.entry("")  # the key that leaves the rules screen
    counts = {"passes": 0, "out_of_range": 0, "already_drawn": 0, "accepted": 0, "wins": 0, "refused_answers": 0}
    drawn = set()
    while True:
        roll = rng.random()
        counts["passes"] += 1
        if roll < 0.2:
            out.entry(rng.choice(OUT_OF_RANGE))
            counts["out_of_range"] += 1
            continue
        if roll < 0.35 and drawn:
            out.stroke(rng.choice(sorted(drawn)))
            counts["already_drawn"] += 1
            continue
        seg = rng.choice([s for s in segments if s not in drawn])
        out.stroke(seg)
        drawn.add(seg)
        counts["accepted"] += 1
        if not any(shape <= drawn for shape in shapes):
            continue
        counts["wins"] += 1
        if counts["passes"] >= passes_wanted:
            out.entry("n")
            return out.text(), counts
        if rng.random() < 0.25:
            out.entry(rng.choice(["x", "yes", "Y", "nn"]))
            counts["refused_answers"] += 1
        out.entry("y")
        drawn.clear()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--passes", type=int, required=True)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("output")
    args = parser.parse_args()
    text, counts = generate(args.passes, args.seed)
    with open(args.output, "wb") as f:
        f.write(text.encode("ascii"))
    print(" ".join(f"{k}={v}" for k, v in counts.items()), f"bytes={len(text)}")


if __name__ == "__main__":
    sys.exit(main())
