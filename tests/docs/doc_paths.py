"""Every repository path that README.md and docs/*.md name exists in the tree.

usage: doc_paths.py SOURCE_DIR

A repository path is a word that begins with one of the tree's top-level
folders and a slash (`tui/session.cpp`, `.ci/steps/80-web.sh`, `web/tests/`),
wherever it stands in a page: prose, inline code, a code block or a command
line. Build outputs (`build/kanji-duel`, `build-web/web/`), system paths
(`/dev/full`) and addresses are not repository paths: their first part is no
folder of the tree. A word ending in a slash must be a folder; one holding
`*` must match at least one file. A link's target (`[text](target#anchor)`)
is a path relative to the page that holds it, and its anchor must be a
heading of the page it names, as GitHub makes anchors from headings.

Before the tree's own pages, the check runs on a small tree of its own with
known faults and fails if it does not report exactly those.

Exit status: 0 when every path exists, 1 otherwise, each fault on one line.
"""

import glob
import os
import re
import sys
import tempfile

# Folders in the source root that are no part of the tree: version control,
# build directories, the page's installed npm modules.
NOT_TREE = re.compile(r"^(\.git|build.*|out|node_modules|__pycache__)$")
# A word with at least one slash, not itself the tail of a longer path or
# address (which a slash, a dot or a word character would show before it).
PATH_WORD = re.compile(r"(?<![\w./~$-])(\.?[\w-][\w.*-]*(?:/[\w.*-]*)+)")
LINK = re.compile(r"\]\(([^()\s]+)\)")
FENCE = re.compile(r"^\s*(```|~~~)")


def tree_folders(root):
    return {name for name in os.listdir(root)
            if os.path.isdir(os.path.join(root, name)) and not NOT_TREE.match(name)}


def slug(heading):
    """The anchor GitHub gives a heading: lower case, punctuation dropped,
    each space a hyphen."""
    text = re.sub(r"[`*]", "", heading.strip().lower())
    text = "".join(ch for ch in text if ch.isalnum() or ch in " -_")
    return text.replace(" ", "-")


def anchors(page_text):
    found, seen = set(), {}
    in_fence = False
    for line in page_text.splitlines():
        if FENCE.match(line):
            in_fence = not in_fence
            continue
        heading = re.match(r"^#{1,6}\s+(.*?)\s*#*\s*$", line)
        if heading and not in_fence:
            base = slug(heading.group(1))
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else "%s-%d" % (base, count))
    return found


def exists(path):
    if "*" in path:
        return bool(glob.glob(path.rstrip("/")))
    if path.endswith("/"):
        return os.path.isdir(path)
    return os.path.exists(path)


def faults_in(root, page):
    """The faults of one page, as 'page: what' lines."""
    folders = tree_folders(root)
    name = os.path.relpath(page, root)
    text = open(page, encoding="utf-8").read()
    faults = []
    # A link's target is relative to its page: it is checked below, not as a word.
    for word in PATH_WORD.findall(LINK.sub("](link)", text)):
        word = word.rstrip(".")
        if word.split("/")[0] in folders and not exists(os.path.join(root, word)):
            faults.append("%s: names `%s`, which is not in the tree" % (name, word))
    for target in LINK.findall(text):
        if re.match(r"^[a-z]+:", target):
            continue
        path, _, anchor = target.partition("#")
        linked = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
        if not exists(linked + ("/" if path.endswith("/") else "")):
            faults.append("%s: links to %s, which is not in the tree" % (name, path))
        elif anchor and linked.endswith(".md"):
            if anchor not in anchors(open(linked, encoding="utf-8").read()):
                faults.append("%s: links to %s, which has no heading for #%s"
                              % (name, path or "itself", anchor))
    return faults


def check_tree(root):
    pages = [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    faults = []
    for page in pages:
        faults += faults_in(root, page)
    return faults


def self_check():
    """The check on a tree of its own: what it must report, and nothing else."""
    with tempfile.TemporaryDirectory() as root:
        for folder in ("core", "docs", ".ci/steps", "build"):
            os.makedirs(os.path.join(root, folder))
        for file in ("core/move_rules.hpp", ".ci/steps/80-web.sh", "docs/guide.md"):
            open(os.path.join(root, file), "w").close()
        with open(os.path.join(root, "docs", "guide.md"), "w", encoding="utf-8") as page:
            page.write("# The guide\n\n## Tests: `ctest`\n\n```\n# not a heading\n```\n")
        with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as page:
            page.write("\n".join((
                "# Title",
                "The rules are in `core/move_rules.hpp` and `core/`; CI runs",
                "`bash .ci/steps/80-web.sh` and `.ci/steps/*.sh`, builds build/kanji-duel",
                "and writes /dev/full; see http://127.0.0.1:8000/core/x and",
                "[the guide](docs/guide.md#tests-ctest), [the title](#title).",
                "Stale: `core/board.hpp`, core/gone/, `.ci/steps/*.py`,",
                "[a page](docs/missing.md), [an anchor](docs/guide.md#not-a-heading).",
            )) + "\n")
        expected = [
            "README.md: names `core/board.hpp`, which is not in the tree",
            "README.md: names `core/gone/`, which is not in the tree",
            "README.md: names `.ci/steps/*.py`, which is not in the tree",
            "README.md: links to docs/missing.md, which is not in the tree",
            "README.md: links to docs/guide.md, which has no heading for #not-a-heading",
        ]
        found = check_tree(root)
        if found != expected:
            print("the check itself is wrong: on its own tree it reported")
            print("\n".join("  " + line for line in found) or "  nothing")
            return False
    return True


def main():
    if len(sys.argv) != 2:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    if not self_check():
        return 1
    faults = check_tree(os.path.abspath(sys.argv[1]))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
