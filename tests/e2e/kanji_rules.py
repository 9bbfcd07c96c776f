"""The game's rules in a few lines of Python, for the tests that must follow a
game whose strokes only the program knows (the computer's): legal strokes,
their cells, and the win test over the eight shapes in the nine windows."""

import itertools

# Cell offsets of the eight shapes from a window's base: 山 upright and turned
# one, two and three quarter turns clockwise, then 下 the same way.
PATTERN_OFFSETS = [
    (27, 57, 131, 157, 187, 287), (1, 5, 27, 31, 57, 161), (1, 5, 131, 135, 157, 261),
    (31, 135, 161, 187, 261, 287), (5, 131, 135, 157, 161), (31, 157, 161, 261, 287),
    (31, 57, 131, 157, 187), (1, 27, 31, 131, 161),
]
WINDOW_BASES = [130 * ox + 26 * oy for ox in range(3) for oy in range(3)]
PLACED_PATTERNS = [frozenset(base + offset for offset in offsets) for base in WINDOW_BASES
                   for offsets in PATTERN_OFFSETS]


def normal_form(x1, y1, x2, y2):
    return min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2)


def legal(stroke):
    x1, y1, x2, y2 = stroke
    on_grid = all(0 <= c <= 4 for c in stroke)
    return on_grid and ((x1 == x2 and y2 - y1 == 1) or (y1 == y2 and x2 - x1 == 1))


def cell(stroke):
    x1, y1, x2, y2 = normal_form(*stroke)
    return 125 * x1 + 25 * y1 + 5 * x2 + y2


# Every legal stroke in normal form, row by row.
ALL_STROKES = [s for s in (normal_form(*s) for s in itertools.product(range(5), repeat=4)) if legal(s)]
ALL_STROKES = sorted(set(ALL_STROKES), key=lambda s: (s[1], s[0], s[3], s[2]))
assert len(ALL_STROKES) == 40


def completes_kanji(cells):
    """True when some shape is complete in some window of the drawn cells."""
    return any(pattern <= cells for pattern in PLACED_PATTERNS)


def safe(cells):
    """True when every placed shape misses at least two of its segments."""
    return all(len(pattern - cells) >= 2 for pattern in PLACED_PATTERNS)


def immediate_wins(cells):
    return [s for s in ALL_STROKES if cell(s) not in cells and completes_kanji(cells | {cell(s)})]


def safe_strokes(cells):
    return [s for s in ALL_STROKES if cell(s) not in cells and safe(cells | {cell(s)})]
