#!/usr/bin/env python3
"""Writes the generated families of SVGs into data/art (run it after changing a generator; its output is
kept in the repository so the build needs no Python):

    python3 tools/art/generate.py              # every family
    python3 tools/art/generate.py enemies      # one family
    python3 tools/art/generate.py --sheet DIR  # also contact sheets DIR/<sheet>_<page>.svg to look at
    python3 tools/art/generate.py --check      # writes nothing; exit 1 naming each file that differs

A file is only rewritten when its text changes, so the build rasterises only what really changed."""

import argparse
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import importlib  # noqa: E402

PAGE_WIDTH, PAGE_HEIGHT = 1600, 1000
# Drawn by hand, beside the generated files of their folders.
HAND_MADE = {"ui_icons/Potion1.svg", "ui_icons/Potion2.svg", "ui_icons/Gem_Yellow.svg", "ui_icons/Gem_Violet.svg"}
FAMILIES = ["enemies", "traps", "world", "weapons", "effects", "icons", "interface"]
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "art")


def contact_sheets(files, folder):
    """One SVG per sheet with every sprite side by side on a checked backdrop (rasterise it to look)."""
    by_sheet = {}
    for name, text in files.items():
        by_sheet.setdefault(name.split("/")[0], []).append((name, text))
    os.makedirs(folder, exist_ok=True)
    for sheet, entries in by_sheet.items():
        pages = [[]]
        x = y = row_h = 0
        for n, (name, text) in enumerate(sorted(entries, key=lambda e: natural(e[0]))):
            w, h = (int(v) for v in re.search(r'width="(\d+)" height="(\d+)"', text).groups())
            if x + w > PAGE_WIDTH and x > 0:
                x, y, row_h = 0, y + row_h + 18, 0
            if y + h > PAGE_HEIGHT and pages[-1]:
                pages.append([])
                x = y = row_h = 0
            body = re.sub(r'id="(\w+)"', r'id="s%d_\1"' % n, text)
            body = re.sub(r'url\(#(\w+)\)', r'url(#s%d_\1)' % n, body)
            body = body.replace("<svg ", '<svg x="%d" y="%d" ' % (x, y + 14), 1)
            pages[-1].append('<rect x="%d" y="%d" width="%d" height="%d" fill="#c8c8d0"/>' % (x, y + 14, w, h))
            pages[-1].append('<text x="%d" y="%d" font-size="11" font-family="sans-serif">%s</text>' %
                             (x, y + 11, name.split("/")[-1][:-4]))
            pages[-1].append(body)
            x += w + 8
            row_h = max(row_h, h)
        for p, parts in enumerate(pages):
            with open(os.path.join(folder, "%s_%d.svg" % (sheet, p)), "w") as out:
                out.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">\n'
                          '<rect width="100%%" height="100%%" fill="#ffffff"/>\n%s\n</svg>\n' %
                          (PAGE_WIDTH, PAGE_HEIGHT + 40, "\n".join(parts)))


def _strays(files):
    """SVGs in the generated folders that no generator writes and no hand drew: left over from a rename."""
    folders = {name.split("/")[0] for name in files}
    strays = []
    for folder in sorted(folders):
        for entry in sorted(os.listdir(os.path.join(ART, folder))):
            name = folder + "/" + entry
            if entry.endswith(".svg") and name not in files and name not in HAND_MADE:
                strays.append(name)
    return strays


def _holds(path, text):
    if not os.path.exists(path):
        return False
    with open(path) as old:
        return old.read() == text


def natural(name):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("families", nargs="*", help="some of: " + ", ".join(FAMILIES))
    parser.add_argument("--sheet", help="also write contact sheets into this folder")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail naming every file that is not what the generators write")
    args = parser.parse_args()
    unknown = set(args.families) - set(FAMILIES)
    if unknown:
        parser.error("unknown families: " + ", ".join(sorted(unknown)))
    chosen = args.families or FAMILIES
    files = {}

    def out(name, text):
        if name in files:
            raise SystemExit("generate.py: %s written twice" % name)
        files[name] = text

    for family in chosen:
        importlib.import_module(family).write(out)
    stale = [name for name, text in sorted(files.items()) if not _holds(os.path.join(ART, name), text)]
    if args.check:
        strays = _strays(files) if not args.families else []
        for name in stale:
            print("generate.py: data/art/%s is not what tools/art writes (edit the generator, then run it)" % name)
        for name in strays:
            print("generate.py: data/art/%s is written by no generator and not hand-made (HAND_MADE)" % name)
        print("generate.py: %d files, %d differ, %d strays" % (len(files), len(stale), len(strays)))
        sys.exit(1 if stale or strays else 0)
    for name in stale:
        path = os.path.join(ART, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as new:
            new.write(files[name])
    print("generate.py: %d files, %d changed" % (len(files), len(stale)))
    if args.sheet:
        contact_sheets(files, args.sheet)


if __name__ == "__main__":
    main()
