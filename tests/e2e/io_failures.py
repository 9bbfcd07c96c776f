"""Failures of standard input and output, each on a real descriptor of the real program.

usage: io_failures.py [--windows] -- PROGRAM [ARGS...]

For each case: the exit status, standard error byte for byte, and standard
output: exactly the normal output when the run should succeed, exactly its
first bytes (nothing repeated, nothing garbled) when a write failed, and the
output up to the first read when a read failed.

With --windows (a Windows build run under wine), only the cases that a
Windows program can meet run, lines end in CR LF, and for a failed read only
the start of the message is compared, since the C runtime names the reason
its own way (wine gives EINVAL for a directory and for a closed descriptor).
"""

import fcntl
import os
import pty
import resource
import select
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from transcript import EMPTY_GRID, OUT_OF_RANGE, RULES_SCREEN, encode, grid, refused, turn  # noqa: E402

DEADLINE = 30.0
WINDOWS = "--windows" in sys.argv[1:sys.argv.index("--")]
NEWLINE = b"\r\n" if WINDOWS else b"\n"
STROKE = (1, 1, 2, 1)


def refusals(count):
    """Enter, then `count` strokes off the grid: input and the whole normal output."""
    lines = RULES_SCREEN + turn(EMPTY_GRID, 1)
    for _ in range(count):
        lines += refused(OUT_OF_RANGE) + turn(EMPTY_GRID, 1)
    return b"\n" + b"9 9 9 9\n" * count, encode(lines, NEWLINE)


def write_error(reason):
    return b"kanji-duel: error writing standard output: " + reason + NEWLINE


def read_error(reason):
    if WINDOWS:
        return b"kanji-duel: error reading standard input: "
    return b"kanji-duel: error reading standard input: " + reason + NEWLINE


RULES_ONLY = encode(RULES_SCREEN, NEWLINE)
AFTER_ONE_STROKE = encode(RULES_SCREEN + turn(EMPTY_GRID, 1) + turn(grid(STROKE), 2), NEWLINE)


def ignoring(*signals):
    def set_up():
        for number in signals:
            signal.signal(number, signal.SIG_IGN)
    return set_up


def stdin_file(data):
    """A temporary file holding `data`, open for reading at its start."""
    f = tempfile.TemporaryFile()
    f.write(data)
    f.seek(0)
    return f


def run_to_file(program, data, stdout, preexec_fn=None):
    with stdin_file(data) as stdin:
        done = subprocess.run(program, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                              preexec_fn=preexec_fn, timeout=DEADLINE)
    return done.returncode, done.stderr


# --- standard output -------------------------------------------------------


def stdout_dev_full(program):
    data, _ = refusals(20000)
    with open("/dev/full", "wb") as full:
        status, err = run_to_file(program, data, full)
    return status, b"", err


def stdout_closed(program):
    data, _ = refusals(3)
    status, err = run_to_file(program, data, None, preexec_fn=lambda: os.close(1))
    return status, b"", err


def pipe_closed_early(program, preexec_fn, keep=5000):
    """Reads the first `keep` bytes of standard output, then closes the pipe."""
    data, _ = refusals(20000)
    with stdin_file(data) as stdin:
        game = subprocess.Popen(program, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                preexec_fn=preexec_fn)
        got = b""
        while len(got) < keep:
            chunk = game.stdout.read(keep - len(got))
            if not chunk:
                break
            got += chunk
        game.stdout.close()
        err = game.stderr.read()
        status = game.wait(timeout=DEADLINE)
    return status, got, err


def pipe_closed_sigpipe_ignored(program):
    return pipe_closed_early(program, ignoring(signal.SIGPIPE))


def pipe_closed_sigpipe_default(program):
    return pipe_closed_early(program, None)


def file_size_limit(program):
    data, _ = refusals(20000)

    def set_up():
        resource.setrlimit(resource.RLIMIT_FSIZE, (8192, 8192))
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

    with tempfile.TemporaryFile() as out:
        status, err = run_to_file(program, data, out, preexec_fn=set_up)
        out.seek(0)
        return status, out.read(), err


def stdout_non_blocking_slow_reader(program):
    """Standard output a pipe set O_NONBLOCK, drained a little at a time."""
    data, _ = refusals(3000)
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, fcntl.F_SETFL, fcntl.fcntl(write_end, fcntl.F_GETFL) | os.O_NONBLOCK)
    with stdin_file(data) as stdin:
        game = subprocess.Popen(program, stdin=stdin, stdout=write_end, stderr=subprocess.PIPE)
    os.close(write_end)
    got = bytearray()
    with os.fdopen(read_end, "rb", buffering=0) as out:
        while True:
            chunk = out.read(4096)
            if not chunk:
                break
            got += chunk
            time.sleep(0.0005)
    err = game.stderr.read()
    return game.wait(timeout=DEADLINE), bytes(got), err


# --- standard input ----------------------------------------------------------


def stdin_directory(program):
    with tempfile.TemporaryDirectory() as directory:
        fd = os.open(directory, os.O_RDONLY)
        try:
            done = subprocess.run(program, stdin=fd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  timeout=DEADLINE)
        finally:
            os.close(fd)
    return done.returncode, done.stdout, done.stderr


def stdin_closed(program):
    done = subprocess.run(program, stdin=None, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          preexec_fn=lambda: os.close(0), timeout=DEADLINE)
    return done.returncode, done.stdout, done.stderr


def stdin_non_blocking_late_data(program):
    """Standard input an empty pipe set O_NONBLOCK; the stroke comes after a while."""
    read_end, write_end = os.pipe()
    fcntl.fcntl(read_end, fcntl.F_SETFL, fcntl.fcntl(read_end, fcntl.F_GETFL) | os.O_NONBLOCK)
    game = subprocess.Popen(program, stdin=read_end, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.close(read_end)
    for piece in (b"\n", b"1 1 ", b"2 1\n"):
        time.sleep(0.2)
        os.write(write_end, piece)
    os.close(write_end)
    out, err = game.communicate(timeout=DEADLINE)
    return game.returncode, out, err


def stdin_terminal_non_blocking(program):
    """Standard input a terminal left O_NONBLOCK, as an earlier program may leave it; typed slowly, then Ctrl-D."""
    master, slave = pty.openpty()
    fcntl.fcntl(slave, fcntl.F_SETFL, fcntl.fcntl(slave, fcntl.F_GETFL) | os.O_NONBLOCK)
    game = subprocess.Popen(program, stdin=slave, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.close(slave)
    try:
        for typed in (b"\n", b"1 1 2 1\n", b"\x04"):
            time.sleep(0.2)
            os.write(master, typed)
        out, err = game.communicate(timeout=DEADLINE)
    finally:
        os.close(master)
    return game.returncode, out, err


def stdin_terminal_hangs_up(program):
    """Standard input a pseudo-terminal; Enter and a stroke are typed, then the terminal closes."""
    master, slave = pty.openpty()
    game = subprocess.Popen(program, stdin=slave, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.close(slave)
    os.write(master, b"\n1 1 2 1\n")
    got = b""
    deadline = time.monotonic() + DEADLINE
    # The game is waiting for Player 2 once the second prompt is out.
    while not got.endswith(b"Player 2 Input\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([game.stdout], [], [], 0.1)
        if ready:
            chunk = os.read(game.stdout.fileno(), 65536)
            if not chunk:
                break
            got += chunk
    os.close(master)
    out, err = game.communicate(timeout=DEADLINE)
    return game.returncode, got + out, err


# The cases: what happens, the expected status, standard error, and standard
# output ("exact" bytes, or "prefix" of the bytes given).
CASES = [
    ("stdout_dev_full", "standard output /dev/full (ENOSPC)", stdout_dev_full,
     1, write_error(b"No space left on device"), ("exact", b"")),
    ("stdout_closed", "standard output closed (EBADF)", stdout_closed,
     1, write_error(b"Bad file descriptor"), ("exact", b"")),
    ("pipe_closed_sigpipe_ignored", "a pipe closed after 5000 bytes, SIGPIPE ignored (EPIPE)",
     pipe_closed_sigpipe_ignored, 1, write_error(b"Broken pipe"), ("prefix", refusals(20000)[1], 5000)),
    ("pipe_closed_sigpipe_default", "a pipe closed after 5000 bytes, SIGPIPE at its default: killed by it",
     pipe_closed_sigpipe_default, -signal.SIGPIPE, b"", ("prefix", refusals(20000)[1], 5000)),
    ("file_size_limit", "a file under a size limit of 8192 bytes, SIGXFSZ ignored (EFBIG)", file_size_limit,
     1, write_error(b"File too large"), ("prefix", refusals(20000)[1], 8192)),
    ("stdout_non_blocking_slow_reader", "standard output a non-blocking pipe with a slow reader",
     stdout_non_blocking_slow_reader, 0, b"", ("exact", refusals(3000)[1])),
    ("stdin_directory", "standard input a directory (EISDIR)", stdin_directory,
     1, read_error(b"Is a directory"), ("exact", RULES_ONLY)),
    ("stdin_closed", "standard input closed (EBADF)", stdin_closed,
     1, read_error(b"Bad file descriptor"), ("exact", RULES_ONLY)),
    ("stdin_non_blocking_late_data", "standard input a non-blocking pipe, Enter and the stroke come late",
     stdin_non_blocking_late_data, 0, b"", ("exact", AFTER_ONE_STROKE)),
    ("stdin_terminal_non_blocking", "standard input a non-blocking terminal, typed slowly, then Ctrl-D",
     stdin_terminal_non_blocking, 0, b"", ("exact", AFTER_ONE_STROKE)),
    ("stdin_terminal_hangs_up", "standard input a terminal that closes while the game waits (EIO)",
     stdin_terminal_hangs_up, 0, b"", ("exact", AFTER_ONE_STROKE)),
]


# What a Windows program meets too: no signals, rlimits, non-blocking
# descriptors or terminals there.
WINDOWS_CASES = ["stdout_dev_full", "stdout_closed", "stdin_directory", "stdin_closed"]


def check(case, program):
    name, about, run, status, err_expected, out_expected = case
    try:
        got_status, out, err = run(program)
    except (OSError, subprocess.SubprocessError) as error:
        print("FAIL %s: %s\n  the case could not be run: %s" % (name, about, error))
        return False
    faults = []
    if got_status != status:
        faults.append("exit status %s, expected %s" % (got_status, status))
    if WINDOWS and err_expected.endswith(b": "):
        one_line = err.startswith(err_expected) and err.endswith(NEWLINE) and err.count(NEWLINE) == 1
        if not one_line:
            faults.append("standard error %r, expected one line starting %r" % (err[:200], err_expected))
    elif err != err_expected:
        faults.append("standard error %r, expected %r" % (err[:200], err_expected))
    if out_expected[0] == "exact":
        if out != out_expected[1]:
            faults.append("standard output differs: %d bytes, expected %d; first difference at byte %d"
                          % (len(out), len(out_expected[1]), first_difference(out, out_expected[1])))
    else:
        _, whole, length = out_expected
        if out != whole[:length]:
            faults.append("standard output is not the first %d bytes of the normal output "
                          "(%d bytes, first difference at byte %d)" % (length, len(out),
                                                                       first_difference(out, whole)))
    if faults:
        print("FAIL %s: %s" % (name, about))
        for fault in faults:
            print("  " + fault)
    return not faults


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def main():
    program = sys.argv[sys.argv.index("--") + 1:]
    cases = [case for case in CASES if not WINDOWS or case[0] in WINDOWS_CASES]
    failed = [case[0] for case in cases if not check(case, program)]
    print("%d passed, %d failed" % (len(cases) - len(failed), len(failed)))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
