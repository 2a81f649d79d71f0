#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source file of the project does not name its licence in its first lines.

Every C++ file, script, CMake file and SQL file the repository tracks carries the line
"SPDX-License-Identifier: GPL-3.0-or-later" in its first three lines (after a #! line, if any),
so a file copied out of the project still says under which licence it may be used.
"""
import pathlib
import subprocess
import sys

TAG = "SPDX-License-Identifier: GPL-3.0-or-later"
SUFFIXES = {".cpp", ".h", ".sh", ".py", ".cmake", ".sql"}
# Inputs kept as data, not source: fuzz inputs and the files the readers are tested on.
DATA = ("tests/fuzz/corpus/", "tests/fuzz/regressions/", "tests/transfer/fixtures/")


def is_source(path):
    return (path.suffix in SUFFIXES or path.name == "CMakeLists.txt") and not str(
        path).startswith(DATA)


def main():
    root = pathlib.Path(sys.argv[1])
    tracked = subprocess.run(["git", "ls-files"], cwd=root, capture_output=True, text=True,
                             check=True).stdout.split()
    missing = []
    for name in tracked:
        path = pathlib.Path(name)
        if not is_source(path):
            continue
        head = (root / path).read_text(encoding="utf-8").split("\n", 3)[:3]
        if not any(TAG in line for line in head):
            missing.append(name)
    for name in missing:
        print(f"{name}: no '{TAG}' line at its top")
    if not tracked:
        print("git lists no file: run from a checkout")
        return 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
