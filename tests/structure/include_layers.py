#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source file includes a header of a folder on its own floor or above it, or
declares a class of such a folder ahead, or when a file outside src/store includes SQLite's own
header.

The folders of src/ stand on floors; a file may include its own folder's headers and those of
any floor below, and may declare a class ahead (`class X;`) only when X is defined in its own
folder or below. The floors, from the ground up, are the ones the README's source layout shows.
Only the store talks to SQLite: every other folder goes through its Database and Statement.
"""
import pathlib
import re
import sys

FLOORS = [
    ["store"],
    ["platform"],
    ["transfer", "widgets", "dav"],
    ["sync"],
    ["shared"],
    ["reminders", "output", "syncwindow"],
    ["card", "options"],
    ["app"],
]
FLOOR_OF = {folder: height for height, folders in enumerate(FLOORS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)
SQLITE_INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]sqlite3\.h[>"]', re.MULTILINE)
SQLITE_FOLDER = "store"
# `class X;` or `struct X;` on a line of its own, and `class X ... {` that defines X.
DECLARATION = re.compile(r"^\s*(?:class|struct)\s+(\w+)\s*;", re.MULTILINE)
DEFINITION = re.compile(r"^\s*(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^;{]*)?\{",
                        re.MULTILINE)


def source_files(src):
    for path in sorted(src.rglob("*")):
        if path.suffix in {".h", ".cpp", ".in"} and path.parent != src:
            yield path, path.relative_to(src).parts[0]


def defining_folders(src):
    folders = {}
    for path, folder in source_files(src):
        if path.suffix in {".h", ".in"}:
            for name in DEFINITION.findall(path.read_text(encoding="utf-8")):
                folders.setdefault(name, set()).add(folder)
    return folders


def below(folder, target):
    """Why folder may not lean on target, or None when it may."""
    if target == folder:
        return None
    if target not in FLOOR_OF:
        return f"{target}/, which is on no floor"
    if FLOOR_OF[target] >= FLOOR_OF[folder]:
        return f"{target}/, which does not stand below it"
    return None


def wrong_includes(src):
    found = []
    definers = defining_folders(src)
    for path, folder in source_files(src):
        if folder not in FLOOR_OF:
            found.append(f"{path.relative_to(src)}: its folder stands on no floor")
            continue
        text = path.read_text(encoding="utf-8")
        if folder != SQLITE_FOLDER and SQLITE_INCLUDE.search(text):
            found.append(f"{path.relative_to(src)}: includes sqlite3.h, which only "
                         f"{SQLITE_FOLDER}/ may use")
        for target in INCLUDE.findall(text):
            wrong = below(folder, target)
            if wrong:
                found.append(f"{path.relative_to(src)}: {folder}/ includes {wrong}")
        for name in DECLARATION.findall(text):
            for target in sorted(definers.get(name, ())):
                wrong = below(folder, target)
                if wrong:
                    found.append(f"{path.relative_to(src)}: {folder}/ declares class {name} of "
                                 f"{wrong}")
    return found


def main():
    problems = wrong_includes(pathlib.Path(sys.argv[1]))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
