"""Runs one suite of transcripts against the game given after --.

usage: run_transcripts.py --suite NAME --newline lf|crlf [--stdout-file] -- PROGRAM [ARGS...]

With --stdout-file the program writes to a regular file instead of a pipe.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import transcript  # noqa: E402
import turn_cycle_cases  # noqa: E402
import end_of_game_cases  # noqa: E402
import rules_screen_cases  # noqa: E402
import options_cases  # noqa: E402

transcript.main({
    "turn_cycle": turn_cycle_cases.cases,
    "end_of_game": end_of_game_cases.cases,
    "rules_screen": rules_screen_cases.cases,
    "options": options_cases.cases,
    "options_locale": options_cases.locale_cases,
    "options_bytes": options_cases.byte_cases,
    "full_screen": options_cases.full_screen_cases,
    "no_full_screen": options_cases.no_full_screen_cases,
})
