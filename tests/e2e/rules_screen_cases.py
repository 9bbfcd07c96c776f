"""Transcripts of the opening screen and its one-byte wait."""

from transcript import (EMPTY_GRID, OUT_OF_RANGE, RULES_SCREEN, RULES_TEXT_BYTES, RULES_TEXTS, Case, grid,
                        refused, turn)


def cases():
    # The expected texts must themselves have the byte counts of the rules screen.
    for text, length in zip(RULES_TEXTS, RULES_TEXT_BYTES):
        assert len(text.encode("cp932")) == length, text
    assert len(RULES_SCREEN) == 33

    yield Case("enter_at_the_wait", "Enter ends the wait and is consumed; the input then ends",
               b"\n", RULES_SCREEN + turn(EMPTY_GRID, 1))

    yield Case("end_of_input_at_the_wait", "with no input at all the whole screen is still written",
               b"", RULES_SCREEN + turn(EMPTY_GRID, 1))

    yield Case(
        "the_wait_takes_only_the_first_byte",
        "1 1 2 1 typed at the wait: only the first 1 is taken, so 1 2 1 and the next 1 form the first stroke",
        b"1 1 2 1\n1\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + turn(grid((1, 2, 1, 1)), 2),
    )

    yield Case(
        "a_space_ends_the_wait",
        "a leading space is the byte the wait takes; the stroke after it is whole",
        b" 1 1 2 1\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + turn(grid((1, 1, 2, 1)), 2),
    )

    yield Case(
        "the_wait_takes_half_a_two_byte_character",
        "a full-width space at the wait: its second byte @ stays and becomes a token that is no number",
        b"\x81\x40 1 1 2 1\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + refused(OUT_OF_RANGE) + turn(EMPTY_GRID, 1),
    )
