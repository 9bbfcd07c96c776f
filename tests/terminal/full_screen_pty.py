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
- The hang-up of the controlling terminal: the game runs in a session
  whose controlling terminal is its input terminal, which hangs up; the
  game must end by SIGHUP, the output terminal's modes as before.
- Each signal that ends a program by default (SIGQUIT, SIGPIPE, SIGUSR1,
  ...): the game ends by it, the output terminal's modes as before.
- A stopped terminal on a non-blocking standard output: the game waits for
  it without spinning, draws once it goes on, and leaves the output
  non-blocking as it was.
- TERM names no terminal curses knows, none, a terminal that cannot move
  its cursor (dumb, a hardcopy one) or holds escape bytes: one line on
  standard error with TERM quoted, exit 2, the terminal's modes untouched.
- A mouse report too long for curses: none of it is typed.
- A thread that the system cannot start (a stack limit larger than memory):
  the message names what failed, exit 1.
- A Shift_JIS locale (made here with localedef from the C library's
  ja_JP sources and SHIFT_JIS character map): without --lang the texts are
  Japanese, written as Shift_JIS bytes by ncurses' conversion, and the board
  is drawn in ASCII.
"""

import fcntl
import os
import resource
import select
import signal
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


def no_core():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def controlled_by_input():
    """In the child: a session of its own whose controlling terminal is its
    standard input, the input terminal."""
    no_core()
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


def start(program, term="xterm", args=("--lang=en",), env_more=None, before=None, setup=no_core):
    """Starts the game on two pseudo-terminals; `before(out_slave)` runs
    first, so that what it reads cannot be the game's doing."""
    in_master, in_slave = os.openpty()
    out_master, out_slave = os.openpty()
    # curses sets the modes of the output terminal; the input one is made raw
    # here, as curses would make it if the two were one.
    tty.setraw(in_slave)
    env = dict(os.environ, TERM=term, LC_ALL="C.UTF-8")
    env["LSAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"), "suppressions=" + SUPPRESSIONS.name, "print_suppressions=0"]))
    env.update(env_more or {})
    seen_before = before(out_slave) if before else None
    process = subprocess.Popen(program + ["-i"] + list(args), stdin=in_slave, stdout=out_slave,
                               stderr=subprocess.PIPE, env=env, start_new_session=True, preexec_fn=setup)
    os.close(in_slave)
    return process, in_master, out_master, out_slave, seen_before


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
    process, in_master, out_master, out_slave, _ = start(program)
    read_until(out_master, b"Player 1 to move")
    os.close(out_master)
    os.close(out_slave)
    os.write(in_master, b"1121")
    status, stderr = finish(process)
    os.close(in_master)
    expected = "kanji-duel: error writing standard output: Input/output error\n"
    assert (status, stderr) == (1, expected), "status %d, standard error %r" % (status, stderr)
    print("ok: a failed write: its message on standard error, exit 1")


def ended_with_modes_kept(program, what, end, expected_status, setup=no_core):
    """Starts the game, waits for its board, checks that the game changed
    the output terminal's modes, lets `end(process, in_master)` end it, and
    checks its status, an empty standard error and the modes as before."""
    process, in_master, out_master, out_slave, before = start(program, before=termios.tcgetattr, setup=setup)
    read_until(out_master, b"Player 1 to move")
    if termios.tcgetattr(out_slave) == before:
        raise AssertionError("%s: the game did not change the terminal's modes: this test would prove nothing" % what)
    in_master = end(process, in_master)
    status, stderr = finish(process)
    after = termios.tcgetattr(out_slave)
    for fd in (out_master, out_slave) + ((in_master,) if in_master is not None else ()):
        os.close(fd)
    assert (status, stderr) == (expected_status, ""), "%s: status %d, standard error %r" % (what, status, stderr)
    assert before == after, "%s: the modes before %r, after %r" % (what, before, after)


def hang_up(process, in_master):
    os.close(in_master)
    return None


def end_of_input(program):
    ended_with_modes_kept(program, "the end of input", hang_up, 0)
    print("ok: the end of input: exit 0, the terminal's modes as before")


def controlling_terminal_hangs_up(program):
    # The game leads its session, so the system sends it SIGHUP itself, and
    # may do so after the game has seen the end of its input.
    ended_with_modes_kept(program, "the controlling terminal's hang-up", hang_up, -signal.SIGHUP,
                          setup=controlled_by_input)
    print("ok: the controlling terminal hangs up: the game ends by SIGHUP, the terminal's modes as before")


ENDING_SIGNALS = ("SIGQUIT", "SIGPIPE", "SIGUSR1", "SIGUSR2", "SIGALRM", "SIGVTALRM", "SIGPROF", "SIGXCPU",
                  "SIGXFSZ", "SIGIO", "SIGTERM", "SIGINT")


def ending_signals(program):
    for name in ENDING_SIGNALS:
        number = getattr(signal, name)

        def send(process, in_master, number=number):
            process.send_signal(number)
            return in_master
        ended_with_modes_kept(program, name, send, -number)
    print("ok: %s each end the game by that signal, the terminal's modes as before" % ", ".join(ENDING_SIGNALS))


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def stopped_non_blocking_output(program):
    def non_blocking(out_slave):
        # The flag belongs to the open terminal, which the game shares.
        fcntl.fcntl(out_slave, fcntl.F_SETFL, fcntl.fcntl(out_slave, fcntl.F_GETFL) | os.O_NONBLOCK)
    process, in_master, out_master, out_slave, _ = start(program, before=non_blocking)
    read_until(out_master, b"Player 1 to move")
    # What Ctrl-S does where flow control is on: the terminal's output stops.
    termios.tcflow(out_slave, termios.TCOOFF)
    os.write(in_master, b"1121")
    time.sleep(0.3)
    spent = cpu_seconds(process.pid)
    time.sleep(1)
    spent = cpu_seconds(process.pid) - spent
    termios.tcflow(out_slave, termios.TCOON)
    read_until(out_master, b"Player 1 drew 1 1 2 1")
    os.write(in_master, b"q")
    status, stderr = finish(process)
    still_non_blocking = fcntl.fcntl(out_slave, fcntl.F_GETFL) & os.O_NONBLOCK
    for fd in (in_master, out_master, out_slave):
        os.close(fd)
    assert spent < 0.2, "the game spent %.2f s of processor in 1 s of a stopped output" % spent
    # Left with a stroke drawn, the game tells how to go on with it.
    expected = "kanji-duel: the game so far: 1121; to go on: kanji-duel --interactive --load=1121 --lang=en\n"
    assert (status, stderr) == (0, expected), "status %d, standard error %r" % (status, stderr)
    assert still_non_blocking, "standard output was left blocking"
    print("ok: a stopped non-blocking output: waited on (%.2f s of processor in 1 s), drawn after, left "
          "non-blocking" % spent)


def overlong_mouse_report(program):
    # An xterm SGR mouse report whose column has 5,000 digits: longer than
    # curses reads, which gives the rest up as typed characters.
    process, in_master, out_master, out_slave, _ = start(program)
    read_until(out_master, b"Player 1 to move")
    os.write(in_master, b"\x1b[<0;" + b"1" * 5000 + b";5M")
    os.write(in_master, b"0010")
    seen = read_until(out_master, b"Player 1 drew 0 0 1 0")
    os.write(in_master, b"q")
    status, stderr = finish(process)
    for fd in (in_master, out_master, out_slave):
        os.close(fd)
    assert b"Typed: 1" not in seen and b"Not between" not in seen, "the report's rest was typed: %r" % seen[-300:]
    expected = "kanji-duel: the game so far: 0010; to go on: kanji-duel --interactive --load=0010 --lang=en\n"
    assert (status, stderr) == (0, expected), "status %d, standard error %r" % (status, stderr)
    print("ok: an overlong mouse report: no key, the stroke typed after it drawn")


def make_hardcopy_terminal(directory):
    """A terminfo entry of a printing terminal, which can move its cursor
    down and back but has no screen to address."""
    source = os.path.join(directory, "printer.ti")
    with open(source, "w") as entry:
        entry.write("printer|a printing terminal,\n\than, hc, os, cols#80,\n\tbel=^G, cr=\\r, cud1=\\n, ind=\\n,\n")
    made = subprocess.run(["tic", "-o", directory, source], capture_output=True, text=True)
    if made.returncode != 0:
        raise AssertionError("tic could not make the printing terminal: %s" % made.stderr.strip())


# TERM, and how the game names it: quoted as it quotes command-line arguments.
REFUSED_TERMINALS = (
    ("no-such-terminal", "'no-such-terminal'"),
    ("", "''"),
    ("dumb", "'dumb'"),
    ("printer", "'printer'"),
    ("\x1b]2;title\x07\x1b[31mred", "'\\033]2;title\\a\\033[31mred'"),
)


def refused_terminals(program):
    with tempfile.TemporaryDirectory(prefix="kanji-duel-terminfo-") as terminfo:
        make_hardcopy_terminal(terminfo)
        for term, quoted in REFUSED_TERMINALS:
            process, in_master, out_master, out_slave, before = start(
                program, term=term, env_more={"TERMINFO": terminfo}, before=termios.tcgetattr)
            status, stderr = finish(process)
            after = termios.tcgetattr(out_slave)
            os.set_blocking(out_master, False)
            try:
                written = os.read(out_master, 65536)
            except BlockingIOError:
                written = b""
            for fd in (in_master, out_master, out_slave):
                os.close(fd)
            expected = "kanji-duel: cannot drive the terminal %s full-screen\n" % quoted
            assert (status, stderr) == (2, expected), "TERM=%r: status %d, standard error %r" % (term, status, stderr)
            assert before == after, "TERM=%r: the modes changed" % term
            assert written == b"", "TERM=%r: the game wrote %r to the terminal" % (term, written)
    print("ok: an unknown, empty, dumb, printing or escape-laden TERM: named quoted, exit 2, the terminal untouched")


def thread_cannot_start(program):
    with open("/proc/sys/vm/overcommit_memory") as policy:
        if policy.read().strip() == "1":
            # Every allocation is granted: the stack below would be too.
            print("ok (not run): a thread the system cannot start: this system grants any stack")
            return

    def huge_stack():
        no_core()
        # A thread's stack is as large as this limit: larger than memory.
        resource.setrlimit(resource.RLIMIT_STACK, (1 << 44, resource.RLIM_INFINITY))
    process, in_master, out_master, out_slave, before = start(program, args=("--lang=en", "--computer=1"),
                                                              before=termios.tcgetattr, setup=huge_stack)
    status, stderr = finish(process)
    after = termios.tcgetattr(out_slave)
    for fd in (in_master, out_master, out_slave):
        os.close(fd)
    expected = "kanji-duel: cannot start the computer's thread: Resource temporarily unavailable\n"
    assert (status, stderr) == (1, expected), "status %d, standard error %r" % (status, stderr)
    assert before == after, "the modes before %r, after %r" % (before, after)
    print("ok: a thread the system cannot start: named, exit 1, the terminal's modes as before")


def shift_jis_locale(program):
    with tempfile.TemporaryDirectory(prefix="kanji-duel-locale-") as locales:
        made = subprocess.run(["localedef", "--no-warnings=ascii", "-f", "SHIFT_JIS", "-i", "ja_JP",
                               os.path.join(locales, "ja_JP.SJIS")], capture_output=True, text=True)
        if made.returncode != 0:
            raise AssertionError("localedef could not make ja_JP.SJIS: %s" % made.stderr.strip())
        process, in_master, out_master, out_slave, _ = start(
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
    checks = (failed_write, end_of_input, controlling_terminal_hangs_up, ending_signals, stopped_non_blocking_output,
              overlong_mouse_report, refused_terminals, thread_cannot_start, shift_jis_locale)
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
