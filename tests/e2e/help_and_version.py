"""--help and --version: what they write, that they win over other options,
and that --help and the manual page name the same options.

usage: help_and_version.py --version VERSION --man PAGE --newline lf|crlf -- PROGRAM [ARGS...]
"""

import re
import subprocess
import sys


def run(program, args):
    done = subprocess.run(program + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=30)
    return done.returncode, done.stdout, done.stderr


def long_options_in_help(text):
    return set(re.findall(r"(?m)^\s+(?:-\w, )?(--[a-z-]+)", text))


def long_options_in_man(page):
    """The options of the OPTIONS section, as its .TP headings name them."""
    section = re.search(r"(?ms)^\.SH OPTIONS\n(.*?)^\.SH ", page)
    assert section, "the manual page has no OPTIONS section"
    names = re.findall(r"(?m)^\.TP\n(?:.*?)\\-\\-([a-z\\-]+)", section.group(1))
    return {"--" + name.replace("\\-", "-") for name in names}


def main():
    args = sys.argv[1:]
    split = args.index("--")
    options, program = args[:split], args[split + 1:]
    version = options[options.index("--version") + 1]
    man_page = open(options[options.index("--man") + 1], encoding="utf-8").read()
    newline = "\r\n" if options[options.index("--newline") + 1] == "crlf" else "\n"
    failures = []

    def check(what, ok):
        if not ok:
            failures.append(what)

    status, out, err = run(program, ["--help"])
    text = out.decode("ascii")
    check("--help exits 0", status == 0)
    check("--help writes nothing on standard error", err == b"")
    check("--help opens with the synopsis", text.startswith("Usage: kanji-duel [OPTION]..." + newline))
    check("--help points to the manual page", "man 6 kanji-duel" in text)
    check("--help lines end the platform's way", text.count(newline) == text.count("\n"))
    check("--help fits 80 columns", all(len(line) <= 79 for line in text.split(newline)))
    in_help = long_options_in_help(text.replace("\r", ""))
    in_man = long_options_in_man(man_page)
    check("--help names --help, --version, --encoding and --lang",
          {"--help", "--version", "--encoding", "--lang"} <= in_help)
    check("--help and the manual page name the same options (help %s, page %s)" % (sorted(in_help), sorted(in_man)),
          in_help == in_man)
    for short, long in (("-h", "--help"), ("-V", "--version")):
        check("%s is %s" % (short, long), run(program, [short]) == run(program, [long]))

    status, out, err = run(program, ["--version"])
    check("--version exits 0 with nothing on standard error", status == 0 and err == b"")
    check("--version's first line is 'kanji-duel %s'" % version,
          out.decode("ascii").split(newline)[0] == "kanji-duel " + version)

    # They win over other options, given before or after them, as in GNU programs;
    # in a group of short options the first of them acts.
    for args_before_after in (["--lang=en", "--help"], ["--help", "--encoding=utf-8"], ["--help", "extra"],
                              ["--help", "--version"], ["-hV"], ["-hx"],
                              ["--level=easy", "--help"], ["-ih"], ["--interactive", "--help"]):
        check("%s gives the help" % args_before_after, run(program, args_before_after) == run(program, ["--help"]))
    for args_before_after in (["--encoding=utf-8", "--version"], ["--version", "--help"], ["--version", "--foo"],
                              ["-Vh"], ["--think=1", "--version"]):
        check("%s gives the version" % args_before_after,
              run(program, args_before_after) == run(program, ["--version"]))

    for failure in failures:
        print("FAIL " + failure)
    print("%d failed" % len(failures) if failures else "all checks passed")
    sys.exit(1 if failures else 0)


main()
