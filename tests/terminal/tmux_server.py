"""What the tmux tests share: a private tmux server, the process a pane
started, and the run of a test with tmux found, a temporary directory and
the server killed on every way out.

Exit status of such a test: 0 passed, 1 failed, 77 skipped because tmux is
missing (with KANJI_DUEL_REQUIRE_TMUX=1 in the environment a missing tmux
fails instead).
"""

import os
import shutil
import subprocess
import tempfile

SKIPPED = 77


class Failure(Exception):
    pass


class TmuxServer:
    """A tmux server of its own, its socket and configuration in `workdir`."""

    def __init__(self, tmux, workdir, conf):
        self.workdir = workdir
        self.socket = os.path.join(workdir, "tmux.sock")
        self.conf = os.path.join(workdir, "tmux.conf")
        with open(self.conf, "w") as out:
            out.write(conf)
        self.tmux = tmux
        self.env = {k: v for k, v in os.environ.items() if k not in ("TMUX", "TMUX_PANE")}

    def run(self, *args):
        done = subprocess.run([self.tmux, "-S", self.socket, "-f", self.conf, *args], env=self.env,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace")
        if done.returncode != 0:
            raise Failure("tmux %s failed: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout

    def kill_server(self):
        subprocess.run([self.tmux, "-S", self.socket, "kill-server"], env=self.env, stdin=subprocess.DEVNULL,
                       capture_output=True)


def child_of(parent):
    """The first process found whose parent is `parent`: the program a pane's shell started."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == parent:
            return int(entry)
    return None


def run_with_tmux(prefix, make_server, test, passed):
    """Runs test(server, workdir) on a server that make_server(tmux, workdir)
    makes, and gives the test's exit status."""
    tmux = shutil.which("tmux")
    if tmux is None:
        if os.environ.get("KANJI_DUEL_REQUIRE_TMUX") == "1":
            print("FAIL: tmux is missing")
            return 1
        print("skipped: tmux is missing")
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix=prefix) as workdir:
        server = make_server(tmux, workdir)
        try:
            test(server, workdir)
        except Failure as failure:
            print("FAIL: %s" % failure)
            return 1
        finally:
            server.kill_server()
    print(passed)
    return 0
