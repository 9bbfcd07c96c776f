"""The full screen's ways out that a terminal emulator cannot show: a write
that fails, the end of input and a terminal curses cannot drive, each on
pseudo-terminals of its own.

usage: full_screen_pty.py -- PROGRAM

The game's standard input and standard output are two pseudo-terminals,
so that each can fail alone, and the game runs in a session of its own
without a controlling terminal, so that no hangup sends it SIGHUP.

- A failed write: the output terminal hangs up (its master side closed)
  and a key on the input terminal makes the game draw; it must write
  `kanji-duel: error writing standard output: Input/output error` on
  standard error and exit 1.
- The end of input: the input terminal hangs up; the game must exit 0 and
  leave the output terminal's modes as they were before it started.
- TERM names no terminal curses knows: one line on standard error, exit 1,
  the terminal's modes untouched.
- A Shift_JIS locale (made here with localedef from the C library's
  ja_JP sources and SHIFT_JIS character map): without --lang the texts are
  Japanese, written as Shift_JIS bytes by ncurses' conversion, and the board
  is drawn in ASCII.
"""

import os
import select
import subprocess
import sys
import tempfile
import termios
import time
import tty

DEADLINE = 15

# ncurses keeps a block it allocated when newterm refuses a terminal, which
# LeakSanitizer (in the sanitizer builds) would report as the game's leak:
# leaks from inside ncurses' own libraries are not the game's.
SUPPRESSIONS = tempfile.NamedTemporaryFile("w", prefix="kanji-duel-lsan-", suffix=".txt", delete=False)
SUPPRESSIONS.write("leak:libtinfo.so\nleak:libncursesw.so\n")
SUPPRESSIONS.close()


def start(program, term="xterm", args=("--lang=en",), env_more=None):
    in_master, in_slave = os.openpty()
    out_master, out_slave = os.openpty()
    # curses sets the modes of the output terminal; the input one is made raw
    # here, as curses would make it if the two were one.
    tty.setraw(in_slave)
    env = dict(os.environ, TERM=term, LC_ALL="C.UTF-8")
    env["LSAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"), "suppressions=" + SUPPRESSIONS.name, "print_suppressions=0"]))
    env.update(env_more or {})
    process = subprocess.Popen(program + ["-i"] + list(args), stdin=in_slave, stdout=out_slave,
                               stderr=subprocess.PIPE, env=env, start_new_session=True)
    os.close(in_slave)
    return process, in_master, out_master, out_slave


def read_until(master, text, *more):
    """Reads the output terminal until `text` and each of `more` have come;
    gives all it read."""
    seen = b""
    end = time.monotonic() + DEADLINE
    while not all(part in seen for part in (text,) + more):
        if time.monotonic() > end:
            raise AssertionError("%r not written; got %r" % (text, seen[-300:]))
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            seen += os.read(master, 65536)
    return seen


def finish(process):
    try:
        process.wait(timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        process.kill()
        raise AssertionError("the game did not end")
    return process.returncode, process.stderr.read().decode()


def failed_write(program):
    process, in_master, out_master, out_slave = start(program)
    read_until(out_master, b"Player 1 to move")
    os.close(out_master)
    os.close(out_slave)
    os.write(in_master, b"1121")
    status, stderr = finish(process)
    os.close(in_master)
    expected = "kanji-duel: error writing standard output: Input/output error\n"
    assert (status, stderr) == (1, expected), "status %d, standard error %r" % (status, stderr)
    print("ok: a failed write: its message on standard error, exit 1")


def end_of_input(program):
    process, in_master, out_master, out_slave = start(program)
    before = termios.tcgetattr(out_slave)
    read_until(out_master, b"Player 1 to move")
    if termios.tcgetattr(out_slave) == before:
        raise AssertionError("the game did not change the terminal's modes: this test would prove nothing")
    os.close(in_master)
    status, stderr = finish(process)
    after = termios.tcgetattr(out_slave)
    os.close(out_master)
    os.close(out_slave)
    assert (status, stderr) == (0, ""), "status %d, standard error %r" % (status, stderr)
    assert before == after, "the modes before %r, after %r" % (before, after)
    print("ok: the end of input: exit 0, the terminal's modes as before")


def unknown_terminal(program):
    process, in_master, out_master, out_slave = start(program, term="no-such-terminal")
    before = termios.tcgetattr(out_slave)
    status, stderr = finish(process)
    after = termios.tcgetattr(out_slave)
    for fd in (in_master, out_master, out_slave):
        os.close(fd)
    expected = "kanji-duel: cannot drive the terminal 'no-such-terminal' full-screen\n"
    assert (status, stderr) == (1, expected), "status %d, standard error %r" % (status, stderr)
    assert before == after, "the modes changed"
    print("ok: an unknown terminal: its message, exit 1, the modes untouched")


def shift_jis_locale(program):
    with tempfile.TemporaryDirectory(prefix="kanji-duel-locale-") as locales:
        made = subprocess.run(["localedef", "--no-warnings=ascii", "-f", "SHIFT_JIS", "-i", "ja_JP",
                               os.path.join(locales, "ja_JP.SJIS")], capture_output=True, text=True)
        if made.returncode != 0:
            raise AssertionError("localedef could not make ja_JP.SJIS: %s" % made.stderr.strip())
        process, in_master, out_master, out_slave = start(
            program, args=(), env_more={"LOCPATH": locales, "LC_ALL": "ja_JP.SJIS"})
        # The status line, Player 1 to move, and the board's row 0 of ASCII dots.
        seen = read_until(out_master, "\u30d7\u30ec\u30a4\u30e4\u30fc1\u306e\u756a\u3067\u3059".encode("shift_jis"),
                          b" 0  *")
        os.write(in_master, b"q")
        status, stderr = finish(process)
        for fd in (in_master, out_master, out_slave):
            os.close(fd)
    assert (status, stderr) == (0, ""), "status %d, standard error %r" % (status, stderr)
    assert "\u25cf".encode("utf-8") not in seen, "a UTF-8 dot on a Shift_JIS terminal"
    print("ok: a Shift_JIS locale: the Japanese texts in Shift_JIS, the board in ASCII")


def main():
    args = sys.argv[1:]
    if "--" not in args:
        print(__doc__)
        return 2
    program = args[args.index("--") + 1:]
    failures = 0
    checks = (failed_write, end_of_input, unknown_terminal, shift_jis_locale)
    for check in checks:
        try:
            check(program)
        except AssertionError as failure:
            print("FAIL %s: %s" % (check.__name__, failure))
            failures += 1
    os.unlink(SUPPRESSIONS.name)
    print("%d passed, %d failed" % (len(checks) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
