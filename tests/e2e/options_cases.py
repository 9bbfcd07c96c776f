"""Transcripts of the command-line options: encodings, the English rules, bad command lines."""

from transcript import (EMPTY_GRID, OUT_OF_RANGE, RULES_SCREEN, SHAPE_PICTURE, Case, grid, refused, turn)

# The English rules screen: the Japanese screen's structure, its nine texts in
# English and plain ASCII.
ENGLISH_TEXTS = [
    "[How to play]",
    "This is a game for two players, who compete by entering coordinates in turn.",
    "A player draws a line by naming the coordinates of 2 points, never diagonally.",
    "The input is x, y, x and y values in this order, separated by the space key,",
    "or by a line break with the Enter key.",
    "For example, entering 1 1 2 1 draws the line below; so does entering 2 1 1 1.",
    "Whoever's last stroke completes a kanji for mountain or below, as shown, wins.",
    "Each kanji also counts turned in steps of 90 degrees, as shown next.",
    "Press the Enter key to start the game",
]
ENGLISH_SCREEN = (
    ENGLISH_TEXTS[0:6] + [""] + grid((1, 1, 2, 1)) + [""] + ENGLISH_TEXTS[6:8] + [""] + SHAPE_PICTURE + [""]
    + [ENGLISH_TEXTS[8]]
)

# A little play after the screen: a refused stroke, then one recorded.
PLAY_INPUT = b"\n0 0 2 0\n1 1 2 1\n"
PLAY = turn(EMPTY_GRID, 1) + refused(OUT_OF_RANGE) + turn(EMPTY_GRID, 1) + turn(grid((1, 1, 2, 1)), 2)

TRY_HELP = "Try 'kanji-duel --help' for more information."


def utf8(lines):
    """The lines as the default program writes them, every text converted from
    code page 932 to UTF-8 by Python's codecs; ASCII lines stay as they are."""
    return [line.encode("cp932").decode("cp932").encode("utf-8") for line in lines]


def bad(name, args, message):
    return Case(name, "bad command line %r: one message, exit 2, nothing on standard output" % (args,),
                b"1 1 2 1\n", [], status=2, args=args, stderr=["kanji-duel: " + message, TRY_HELP])


def cases():
    assert len(ENGLISH_SCREEN) == 33
    for text in ENGLISH_TEXTS:
        assert text.isascii(), text
    for line in ENGLISH_SCREEN:
        assert len(line) <= 79, "the English screen wraps at 80 columns: %r" % line

    yield Case("shift_jis_is_the_default", "--encoding=shift_jis writes the default bytes",
               PLAY_INPUT, RULES_SCREEN + PLAY, args=["--encoding=shift_jis"])
    yield Case("utf8_converts_the_japanese_texts_only", "--encoding=utf-8: the same screens, texts in UTF-8",
               PLAY_INPUT, utf8(RULES_SCREEN + PLAY), args=["--encoding=utf-8"])
    yield Case("utf8_as_a_separate_value", "--encoding utf-8, the value in the next argument",
               PLAY_INPUT, utf8(RULES_SCREEN + PLAY), args=["--encoding", "utf-8"])
    yield Case("the_last_of_repeated_options_counts", "--encoding=utf-8 then --encoding=shift_jis",
               PLAY_INPUT, RULES_SCREEN + PLAY, args=["--encoding=utf-8", "--encoding=shift_jis"])
    yield Case("english_rules_then_the_same_play", "--lang=en: the English screen, play unchanged",
               PLAY_INPUT, ENGLISH_SCREEN + PLAY, args=["--lang=en"])
    yield Case("english_is_ascii_in_utf8_too", "--lang=en --encoding=utf-8 is the English screen",
               PLAY_INPUT, ENGLISH_SCREEN + PLAY, args=["--lang=en", "--encoding=utf-8"])
    yield Case("computer_options_that_are_good", "the largest seed and nodes, the fewest nodes, a fractional and the longest think parse",
               b"", RULES_SCREEN + turn(EMPTY_GRID, 1),
               args=["--seed=18446744073709551615", "--think=.5", "--think=3600", "--level=easy", "--computer=2",
                     "--nodes=1", "--nodes=18446744073709551615"])
    yield Case("think_takes_decimal_numbers", "--think reads every decimal form strtod reads, each one in range",
               b"", RULES_SCREEN + turn(EMPTY_GRID, 1),
               args=["--think=" + think for think in ["1e3", "1E-1", "+2", "0.25", "5.", "1e-10", "-0", "3.6E3"]]
               + ["--level=easy", "--computer=2"])
    # Every spelling of an encoding, in any case; a Shift_JIS spelling has to
    # undo a UTF-8 one given before it to show in the output.
    for spelling in ["UTF-8", "utf8", "Utf8"]:
        yield Case("encoding_spelled_%s" % spelling, "--encoding=%s is UTF-8" % spelling,
                   PLAY_INPUT, utf8(RULES_SCREEN + PLAY), args=["--encoding=" + spelling])
    for spelling in ["SHIFT_JIS", "sjis", "SJIS", "cp932", "Cp932"]:
        yield Case("encoding_spelled_%s" % spelling, "--encoding=%s after utf-8 is Shift_JIS again" % spelling,
                   PLAY_INPUT, RULES_SCREEN + PLAY, args=["--encoding=utf-8", "--encoding=" + spelling])
    yield Case("lang_in_any_case", "--lang=EN is the English screen", PLAY_INPUT, ENGLISH_SCREEN + PLAY,
               args=["--lang=EN"])
    yield Case("level_in_any_case", "--level=Hard is a level", b"", RULES_SCREEN + turn(EMPTY_GRID, 1),
               args=["--level=Hard", "--think=0", "--computer=2"])
    yield Case("japanese_by_name", "--lang=ja is the default screen", PLAY_INPUT, RULES_SCREEN + PLAY,
               args=["--lang", "ja"])
    yield Case("english_wait_takes_one_byte", "the English screen's wait takes only the first byte, as ever",
               b"1 1 2 1\n1\n", ENGLISH_SCREEN + turn(EMPTY_GRID, 1) + turn(grid((1, 2, 1, 1)), 2),
               args=["--lang=en"])

    yield bad("unknown_long_option", ["--foo"], "unknown option '--foo'")
    yield bad("unknown_short_option", ["-x"], "unknown option '-x'")
    yield bad("a_bad_letter_in_a_group_is_named_alone", ["-xh"], "unknown option '-x'")
    yield bad("non_option_argument", ["foo"], "unexpected argument 'foo'")
    # Arguments are quoted in messages with every byte that is not printable
    # ASCII escaped, so that none of them reaches the terminal raw.
    yield bad("escape_sequence_in_an_option", ["--\x1b[2J"], "unknown option '--\\033[2J'")
    yield bad("escape_in_a_group_of_short_options", ["-\x1bh"], "unknown option '-\\033'")
    yield bad("control_bytes_in_a_value", ["--level", "\x1b]0;x\x07", "--computer=2"],
              "invalid value '\\033]0;x\\a' for '--level' (choose easy, medium or hard)")
    yield bad("quote_and_backslash_in_an_argument", ["it's\\"], "unexpected argument 'it\\'s\\\\'")
    yield bad("lone_dash", ["-"], "unexpected argument '-'")
    yield bad("argument_after_double_dash", ["--", "--help"], "unexpected argument '--help'")
    yield bad("missing_value", ["--encoding"], "option '--encoding' requires a value")
    yield bad("missing_value_of_lang", ["--lang"], "option '--lang' requires a value")
    yield bad("bad_encoding", ["--encoding=latin1"],
              "invalid value 'latin1' for '--encoding' (choose shift_jis, utf-8 or auto)")
    yield bad("an_encoding_name_is_not_shortened", ["--encoding=utf"],
              "invalid value 'utf' for '--encoding' (choose shift_jis, utf-8 or auto)")
    yield bad("empty_value", ["--lang="], "invalid value '' for '--lang' (choose ja or en)")
    yield bad("bad_lang", ["--lang", "fr"], "invalid value 'fr' for '--lang' (choose ja or en)")
    yield bad("value_for_a_flag", ["--help=yes"], "option '--help' takes no value")
    yield bad("error_before_help", ["--foo", "--help"], "unknown option '--foo'")
    yield bad("ambiguous_beginning", ["--l=en"],
              "option '--l' is ambiguous; possibilities: '--lang' '--level' '--load'")
    yield bad("load_alone", ["--load=1121"], "option '--load' needs '--interactive' or '--analyse'")
    yield bad("load_alone_even_empty", ["--lang=en", "--load", ""],
              "option '--load' needs '--interactive' or '--analyse'")
    yield bad("missing_value_of_load", ["--analyse", "--load"], "option '--load' requires a value")
    yield bad("bad_computer", ["--computer=3"], "invalid value '3' for '--computer' (choose 1, 2 or both)")
    yield bad("bad_level", ["--level", "expert"],
              "invalid value 'expert' for '--level' (choose easy, medium or hard)")
    for think in ["-1", "abc", "1.2.3", "3600.5", "1e4", "", ".", "0x10", "inf", "infinity", "nan", " 1", "1 ",
                  "1e3x", "1,5"]:
        yield bad("bad_think_%r" % think, ["--think=" + think],
                  "invalid value '%s' for '--think' (choose seconds from 0 to 3600, such as 1 or 0.5)" % think)
    for seed in ["-1", "18446744073709551616", "0x10", "1.5"]:
        yield bad("bad_seed_%s" % seed, ["--seed", seed],
                  "invalid value '%s' for '--seed' (choose a whole number from 0 to 18446744073709551615)" % seed)
    for nodes in ["0", "18446744073709551616", "-1", "+5", "1e3", ""]:
        yield bad("bad_nodes_%r" % nodes, ["--nodes=" + nodes, "--computer=2"],
                  "invalid value '%s' for '--nodes' (choose a whole number from 1 to 18446744073709551615)" % nodes)
    # The computer's options alone: the first of them named in full.
    for name, args, first in [("level", ["--level=easy"], "--level"),
                              ("shortened", ["--lev", "hard"], "--level"),
                              ("think_after_lang", ["--lang=en", "--think", "2"], "--think"),
                              ("nodes", ["--nodes=5"], "--nodes"),
                              ("first_of_two", ["--seed=1", "--level=easy", "--encoding=utf-8"], "--seed")]:
        yield bad("computer_option_alone_%s" % name, args, "option '%s' needs '--computer' or '--analyse'" % first)
    yield bad("analyse_takes_no_value", ["--analyse=yes"], "option '--analyse' takes no value")
    yield bad("good_options_then_a_bad_one", ["--lang=en", "--encoding=utf-8", "extra"],
              "unexpected argument 'extra'")


def full_screen_cases():
    """--interactive where the build has the full screen: never off a terminal.
    The transcripts' standard input is a pipe, their output a pipe or a file."""
    for args in (["--interactive"], ["-i"], ["-i", "--computer=2", "--level=easy"], ["--inter", "--lang=en"]):
        yield bad("full_screen_off_a_terminal_%s" % "_".join(a.strip("-") for a in args), args,
                  "--interactive needs a terminal")
    yield bad("full_screen_and_analysis_exclude_each_other", ["-i", "--analyse"],
              "options '--interactive' and '--analyse' cannot be combined")
    yield bad("full_screen_keeps_the_computer_options_rule", ["-i", "--level=easy"],
              "option '--level' needs '--computer' or '--analyse'")
    # A bad game is refused before the terminal is looked at.
    yield bad("full_screen_refuses_a_bad_game", ["-i", "--load=1121-2122-1121"],
              "invalid game '1121-2122-1121' for '--load': stroke 3, '1121', is drawn already")
    yield bad("full_screen_takes_a_good_game_then_needs_a_terminal", ["-i", "--load=1121-2122"],
              "--interactive needs a terminal")


def no_full_screen_cases():
    """--interactive in a build without curses (Windows): refused with the reason."""
    yield Case("full_screen_refused_without_curses", "--interactive: no curses in this build, exit 2",
               b"", [], status=2, args=["--interactive"],
               stderr=["kanji-duel: --interactive is not available in this build: it needs curses, "
                       "which the Windows build lacks"])


def byte_cases():
    """Arguments that are not text: raw bytes, which POSIX passes unchanged."""
    yield bad("invalid_utf8_in_a_value", [b"--lang=\xff"], "invalid value '\\377' for '--lang' (choose ja or en)")
    yield bad("invalid_utf8_in_an_option", [b"--\xc3("], "unknown option '--\\303('")
    yield bad("utf8_in_an_argument", ["山".encode("utf-8")], "unexpected argument '\\345\\261\\261'")


def locale_cases():
    """--encoding=auto follows the locale as the C library resolves it."""
    yield Case("auto_under_a_utf8_locale", "LC_ALL=C.UTF-8 gives UTF-8", PLAY_INPUT, utf8(RULES_SCREEN + PLAY),
               args=["--encoding=auto"], env={"LC_ALL": "C.UTF-8"})
    yield Case("auto_in_any_case", "--encoding=AUTO under LC_ALL=C.UTF-8 gives UTF-8", PLAY_INPUT,
               utf8(RULES_SCREEN + PLAY), args=["--encoding=AUTO"], env={"LC_ALL": "C.UTF-8"})
    yield Case("auto_under_the_c_locale", "LC_ALL=C gives Shift_JIS", PLAY_INPUT, RULES_SCREEN + PLAY,
               args=["--encoding=auto"], env={"LC_ALL": "C", "LANG": "C.UTF-8"})
    yield Case("auto_takes_lang_when_nothing_else_is_set", "only LANG=C.UTF-8 gives UTF-8", PLAY_INPUT,
               utf8(RULES_SCREEN + PLAY), args=["--encoding=auto"],
               env={"LC_ALL": None, "LC_CTYPE": None, "LANG": "C.UTF-8"})
    yield Case("auto_lc_ctype_before_lang", "LC_CTYPE=C over LANG=C.UTF-8 gives Shift_JIS", PLAY_INPUT,
               RULES_SCREEN + PLAY, args=["--encoding=auto"],
               env={"LC_ALL": None, "LC_CTYPE": "C", "LANG": "C.UTF-8"})
    yield Case("without_auto_the_locale_is_ignored", "no option under LC_ALL=C.UTF-8 stays Shift_JIS",
               PLAY_INPUT, RULES_SCREEN + PLAY, env={"LC_ALL": "C.UTF-8"})
