#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source file includes a header of a folder on its own floor or above it, or when
a file outside src/store includes SQLite's own header.

The folders of src/ stand on floors; a file may include its own folder's headers and those of
any floor below. The floors, from the ground up, are the ones the README's source layout shows.
Only the store talks to SQLite: every other folder goes through its Database and Statement.
"""
import pathlib
import re
import sys

FLOORS = [
    ["store"],
    ["platform"],
    ["transfer", "widgets", "dav"],
    ["sync", "session"],
    ["shared"],
    ["reminders", "output", "syncwindow"],
    ["card", "options"],
    ["app"],
]
FLOOR_OF = {folder: height for height, folders in enumerate(FLOORS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)
SQLITE_INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]sqlite3\.h[>"]', re.MULTILINE)
SQLITE_FOLDER = "store"


def wrong_includes(src):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".h", ".cpp", ".in"} or path.parent == src:
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in FLOOR_OF:
            found.append(f"{path.relative_to(src)}: its folder stands on no floor")
            continue
        text = path.read_text(encoding="utf-8")
        if folder != SQLITE_FOLDER and SQLITE_INCLUDE.search(text):
            found.append(f"{path.relative_to(src)}: includes sqlite3.h, which only "
                         f"{SQLITE_FOLDER}/ may use")
        for target in INCLUDE.findall(text):
            if target == folder:
                continue
            if target not in FLOOR_OF:
                found.append(f"{path.relative_to(src)}: includes {target}/, which is on no floor")
            elif FLOOR_OF[target] >= FLOOR_OF[folder]:
                found.append(f"{path.relative_to(src)}: {folder}/ includes {target}/, "
                             f"which does not stand below it")
    return found


def main():
    problems = wrong_includes(pathlib.Path(sys.argv[1]))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
