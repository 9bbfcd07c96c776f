"""The game solved by its rules alone, for checking the program's proofs: a
plain recursion over every undrawn stroke (no safe sets, no book), and late
positions from random play where it answers fast.

A position is the set of drawn strokes as bits, bit i for ALL_STROKES[i].
"""

import functools
import random

from kanji_rules import ALL_STROKES, PLACED_PATTERNS, cell, safe

STROKE_BITS = {s: 1 << i for i, s in enumerate(ALL_STROKES)}
CELL_BITS = {cell(s): 1 << i for i, s in enumerate(ALL_STROKES)}
PATTERN_BITS = [sum(CELL_BITS[c] for c in pattern) for pattern in PLACED_PATTERNS]
ALL_BITS = (1 << len(ALL_STROKES)) - 1


def bits_of(strokes):
    return sum(STROKE_BITS[s] for s in strokes)


def strokes_of(bits):
    return [s for s in ALL_STROKES if bits & STROKE_BITS[s]]


def completes(bits):
    return any(pattern & bits == pattern for pattern in PATTERN_BITS)


def undrawn(bits):
    return [1 << i for i in range(len(ALL_STROKES)) if not bits & (1 << i)]


@functools.lru_cache(maxsize=None)
def mover_wins(bits):
    """The player to move wins: some stroke completes a kanji, or leaves the
    opponent a position they lose."""
    strokes = undrawn(bits)
    if any(completes(bits | s) for s in strokes):
        return True
    return any(not mover_wins(bits | s) for s in strokes)


def stroke_value(bits, stroke):
    """The value of drawing `stroke` for the player who draws it."""
    after = bits | STROKE_BITS[stroke]
    return "win" if completes(after) or not mover_wins(after) else "loss"


def position_value(bits):
    return "win" if mover_wins(bits) else "loss"


def late_positions(count, seed, fewest=17):
    """Positions of `fewest` to `fewest` + 4 strokes from random safe play, a
    quarter of them with one more random stroke that may leave a kanji one
    stroke short; none with a kanji complete."""
    chooser = random.Random(seed)
    positions = []
    while len(positions) < count:
        drawn = []
        target = fewest + chooser.randrange(5)
        while len(drawn) < target:
            choices = [s for s in ALL_STROKES if s not in drawn and safe({cell(t) for t in drawn + [s]})]
            if not choices:
                break
            drawn.append(chooser.choice(choices))
        if len(drawn) < fewest:
            continue
        if chooser.randrange(4) == 0:
            drawn.append(chooser.choice([s for s in ALL_STROKES if s not in drawn]))
        if not completes(bits_of(drawn)):
            positions.append(drawn)
    return positions
