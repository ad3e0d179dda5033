"""Writing generated layouts into data/ui, or checking that they are current (--check), for the
layout scripts of this folder."""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def write_or_check(layouts, to_text, script):
    """`layouts` maps a file name in data/ui to the function that builds its tree, `to_text` turns a
    tree into the file's text. Rewrites the files whose text differs; with --check on the command line
    lists them instead and returns 1."""
    check = "--check" in sys.argv[1:]
    stale = []
    for name, build in layouts.items():
        path = os.path.join(ROOT, "data", "ui", name)
        wanted = to_text(build()) + "\n"
        current = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
        if current == wanted:
            continue
        if check:
            stale.append(name)
        else:
            with open(path, "w", encoding="utf-8") as out:
                out.write(wanted)
    if stale:
        print(f"out of date (run python3 tools/ui/{script}): " + ", ".join(stale))
        return 1
    return 0
