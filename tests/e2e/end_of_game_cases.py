"""Transcripts of whole games: the winner's line, the continue dialogue, restarts."""

from transcript import ENTER_AGAIN, EMPTY_GRID, RULES_SCREEN, Case, grid, turn, win

# Mountain0 (山 upright) in the top-left window, its last stroke the right short stroke.
MOUNTAIN = [(0, 1, 0, 2), (0, 2, 1, 2), (1, 0, 1, 1), (1, 1, 1, 2), (1, 2, 2, 2), (2, 1, 2, 2)]
# Strokes in the bottom-right corner that complete nothing, with or without the mountain.
FILLER = [(4, 4, 4, 3), (4, 3, 4, 2), (3, 4, 4, 4), (3, 3, 3, 4), (0, 4, 1, 4), (1, 4, 2, 4)]


def game(winner):
    """A game that the given player wins with MOUNTAIN, the other drawing FILLER.

    Gives the input (one stroke per line) and the screens up to the question.
    """
    strokes = []
    for i in range(len(MOUNTAIN)):
        if winner == 1:
            strokes += [MOUNTAIN[i]] + ([FILLER[i]] if i + 1 < len(MOUNTAIN) else [])
        else:
            strokes += [FILLER[i], MOUNTAIN[i]]
    lines = []
    for n in range(len(strokes)):
        lines += turn(grid(*strokes[:n]), 1 + n % 2)
    lines += win(grid(*strokes), winner)
    text = b"".join(b"%d %d %d %d\n" % s for s in strokes)
    return text, lines


def cases():
    text1, win1 = game(1)
    text2, win2 = game(2)

    yield Case("player_1_wins_then_n", "Player 1 enters the last stroke of 山: Player1 Win!, then n ends it",
               b"\n" + text1 + b"n\n", RULES_SCREEN + win1)

    yield Case("player_2_wins_then_n", "Player 2 enters the last stroke of 山: Player2 Win!, then n ends it",
               b"\n" + text2 + b"n\n", RULES_SCREEN + win2)

    yield Case(
        "only_lower_case_y_and_n_are_answers",
        "Y, N, yes, no, nn and a number are refused one by one; y then restarts with Player 1 on an empty grid",
        b"\n" + text2 + b"Y\nN\nyes no\nnn 1\ny\n",
        RULES_SCREEN + win2 + [ENTER_AGAIN] * 6 + turn(EMPTY_GRID, 1),
    )

    yield Case(
        "y_followed_by_the_next_games_first_stroke",
        "the tokens after y on its line are the new game's first stroke, read without waiting",
        b"\n" + text1[:-1] + b" y 1 1 2 1\n",
        RULES_SCREEN + win1 + turn(EMPTY_GRID, 1) + turn(grid((1, 1, 2, 1)), 2),
    )

    yield Case(
        "ten_refused_answers_end_the_program",
        "ten answers that are neither y nor n give ten Enter again lines; the y after them is never read",
        b"\n" + text1 + b"a b c d e f g h i j\ny\n1 1 2 1\n",
        RULES_SCREEN + win1 + [ENTER_AGAIN] * 10,
    )

    yield Case(
        "y_as_the_tenth_answer_restarts",
        "nine refused answers, then y: a new game",
        b"\n" + text1 + b"1 2 3 4 5 6 7 8 9 y\n",
        RULES_SCREEN + win1 + [ENTER_AGAIN] * 9 + turn(EMPTY_GRID, 1),
    )

    yield Case(
        "two_games_in_one_input",
        "Player 1 wins the first game; in the second, opened by Player 1, Player 2 wins and is named",
        b"\n" + text1 + b"y\n" + text2 + b"n\n",
        RULES_SCREEN + win1 + win2,
    )

    yield Case(
        "end_of_input_at_the_question",
        "the input ends after the winning stroke: every one of the ten answers is refused, then exit 0",
        b"\n" + text1,
        RULES_SCREEN + win1 + [ENTER_AGAIN] * 10,
    )

    yield Case(
        "end_of_input_after_some_answers",
        "Y and then the end of input: ten Enter again lines in all",
        b"\n" + text2 + b"Y",
        RULES_SCREEN + win2 + [ENTER_AGAIN] * 10,
    )

    yield Case(
        "y_cut_off_by_the_end_of_input",
        "a y with no newline after it still restarts; the new game then meets the end of input",
        b"\n" + text1 + b"y",
        RULES_SCREEN + win1 + turn(EMPTY_GRID, 1),
    )
