"""Transcripts of the turn loop: prompts, refusals, token reading, end of input."""

from transcript import (ALREADY_ENTERED, EMPTY_GRID, OUT_OF_RANGE, RULES_SCREEN, Case, grid, refused,
                        turn)

# Every input begins with the newline that ends the rules screen's wait.


def cases():
    s1 = (1, 1, 2, 1)
    s2 = (3, 1, 4, 1)
    yield Case(
        "refusals_of_both_kinds_then_a_stroke",
        "a stroke, its reverse refused as already entered, an overlong one refused, "
        "then 3abc counts as 3 and Player 2 moves",
        b"\n1 1 2 1\n2 1 1 1\n0 0 2 0\n3abc 1 4 1\n",
        RULES_SCREEN
        + turn(EMPTY_GRID, 1)
        + turn(grid(s1), 2) + refused(ALREADY_ENTERED)
        + turn(grid(s1), 2) + refused(OUT_OF_RANGE)
        + turn(grid(s1), 2)
        + turn(grid(s1, s2), 1),
    )

    illegal = [b"1 1 1 1", b"0 0 1 1", b"0 0 2 0", b"5 0 4 0", b"-1 0 0 0", b"1 2 2 1", b"abc 0 1 0",
               b"2147483648 0 1 0", b"2147483647 0 1 0", b"-2147483649 0 1 0", b"+ 0 1 0", b"- 0 1 0",
               b"0 0 0 99", b"4 4 4 5"]
    lines = RULES_SCREEN + turn(EMPTY_GRID, 1)
    for _ in illegal:
        lines += refused(OUT_OF_RANGE) + turn(EMPTY_GRID, 1)
    yield Case(
        "every_kind_of_illegal_stroke",
        "length zero, diagonals, too long, off the grid, not a number, past 32 bits: one message each, "
        "and Player 1 is asked again every time",
        b"\n" + b"\n".join(illegal) + b"\n",
        lines,
    )

    yield Case(
        "repeated_stroke_in_both_entry_orders",
        "2 1 1 1 then 1 1 2 1 is refused, and so is the same order again",
        b"\n2 1 1 1\n1 1 2 1\n2 1 1 1\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1)
        + turn(grid(s1), 2) + refused(ALREADY_ENTERED)
        + turn(grid(s1), 2) + refused(ALREADY_ENTERED)
        + turn(grid(s1), 2),
    )

    a, b, c = (0, 0, 1, 0), (4, 3, 4, 4), (2, 2, 2, 3)
    yield Case(
        "prompts_alternate_only_on_recorded_strokes",
        "accepted, refused, accepted, refused, accepted: the prompt changes only after a recorded stroke",
        b"\n0 0 1 0\n9 9 9 9\n4 4 4 3\n1 0 0 0\n2 2 2 3\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1)
        + turn(grid(a), 2) + refused(OUT_OF_RANGE)
        + turn(grid(a), 2)
        + turn(grid(a, b), 1) + refused(ALREADY_ENTERED)
        + turn(grid(a, b), 1)
        + turn(grid(a, b, c), 2),
    )

    yield Case(
        "tokens_spread_over_lines",
        "1, then 1, then 2 1 on a third line form one stroke under one prompt",
        b"\n1\n1\n2 1\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + turn(grid(s1), 2),
    )

    yield Case(
        "several_strokes_on_one_line",
        "0 0 1 0 4 4 4 3: the second stroke is read under the next prompt",
        b"\n0 0 1 0 4 4 4 3\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + turn(grid(a), 2) + turn(grid(a, b), 1),
    )

    yield Case(
        "leftover_tokens_wait_for_more",
        "0 0 1 0 4 4 leaves 4 4 for the next stroke; the input ends before it is whole",
        b"\n0 0 1 0 4 4\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + turn(grid(a), 2),
    )

    yield Case(
        "number_forms",
        "+2 is 2, 0x3 is 0, -0 is 0, 007 is 7 (off the grid), 000 is 0",
        b"\n+2 1 1 +1\n0x3 -0 +1 000\n007 0 1 0\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1)
        + turn(grid(s1), 2)
        + turn(grid(s1, a), 1) + refused(OUT_OF_RANGE)
        + turn(grid(s1, a), 1),
    )

    yield Case(
        "only_six_bytes_separate_tokens",
        "tab, vertical tab, form feed and carriage return separate; a full-width space and a NUL do not",
        b"\n1\t1\v2\f1\r\n0\x81\x400 0\x00 1 0\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + turn(grid(s1), 2) + turn(grid(s1, a), 1),
    )

    yield Case(
        "full_width_space_joins_two_numbers",
        "3\\x81\\x404 is one token worth 3, so the stroke needs one more token from the next line",
        b"\n3\x81\x404 1 4\n1\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + turn(grid(s2), 2),
    )

    yield Case(
        "end_of_input_after_a_whole_stroke",
        "printf '1 1 2 1' records the stroke, shows the next grid and prompt, and exits 0",
        b"\n1 1 2 1",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + turn(grid(s1), 2),
    )

    yield Case(
        "end_of_input_inside_a_stroke",
        "three tokens and the end of input: the partial stroke is dropped and nothing more is written",
        b"\n1 1 2",
        RULES_SCREEN + turn(EMPTY_GRID, 1),
    )

    yield Case(
        "end_of_input_after_a_refusal",
        "a refused stroke and then the end of input: no endless repetition",
        b"\n1 1 1 1\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + refused(OUT_OF_RANGE) + turn(EMPTY_GRID, 1),
    )

    zeros = b"0" * (8 << 20)
    yield Case(
        "very_long_tokens",
        "8 MiB of leading zeros before a 1 still make 1; 8 MiB of digits are out of range",
        b"\n" + zeros + b"1 1 " + b"-" + zeros + b"2 1\n" + b"9" * (8 << 20) + b" 0 1 0\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + refused(OUT_OF_RANGE)
        + turn(EMPTY_GRID, 1) + refused(OUT_OF_RANGE)
        + turn(EMPTY_GRID, 1),
    )

    yield Case(
        "very_long_token_that_converts",
        "a token of 8 MiB of zeros and then 2 is the coordinate 2",
        b"\n1 1 " + zeros + b"2 1\n",
        RULES_SCREEN + turn(EMPTY_GRID, 1) + turn(grid(s1), 2),
    )
