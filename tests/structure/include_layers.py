#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when the folders of src/ lean on anything but the floors below them and the libraries
their own library links.

The folders of src/ stand on floors; a file may include its own folder's headers and those of
any floor below, and may declare a class ahead (`class X;`) only when X is defined in its own
folder or below. The floors, from the ground up, are the ones the README's source layout shows.
Each folder feeds one library, and includes only folders of the libraries its own one links:
the core library and the command line's include no header of Qt's widget modules (nor of
printing, multimedia or SVG) and declare none of their classes. Only the store talks to
SQLite: every other folder goes through its Database and Statement.

Usage: include_layers.py SRC [QT_HEADERS]; QT_HEADERS is the folder that holds Qt's QtWidgets,
QtGui... folders. Without it the widget headers are not checked.
"""
import pathlib
import re
import sys

FLOORS = [
    ["store"],
    ["system"],
    ["transfer", "dav", "listing", "platform", "soundoutput"],
    ["sync", "session", "widgets"],
    ["shared", "cli", "net"],
    ["reminders", "reminderwindow", "output", "syncwindow", "syncmodule"],
    ["card", "options", "printing"],
    ["app", "printoutput"],
]
FLOOR_OF = {folder: height for height, folders in enumerate(FLOORS) for folder in folders}

CORE, CLI, GUI, SOUND = "quillory_core", "quillory_cli", "quillory_gui", "quillory_sound"
NET, SYNC = "quillory_net", "quillory_sync"
PRINTING, PRINT = "quillory_printing", "quillory_print"
LIBRARY_OF = {
    **dict.fromkeys(["store", "system", "transfer", "dav", "listing", "sync", "session", "shared",
                     "reminders"], CORE),
    "cli": CLI,
    **dict.fromkeys(["platform", "widgets", "reminderwindow", "output", "syncwindow", "card",
                     "options", "app"], GUI),
    "soundoutput": SOUND,
    "net": NET,
    "syncmodule": SYNC,
    "printing": PRINTING,
    "printoutput": PRINT,
}
# The sound module implements an interface the core declares in a header alone. The sync module
# is the network library's, loaded through an interface of the core: neither the windows nor the
# command line link the network library.
# The print module is the printing library's, loaded through an interface of the windows: the
# windows do not link the printing library.
LINKS = {CORE: {CORE}, CLI: {CLI, CORE}, GUI: {GUI, CORE}, SOUND: {SOUND, CORE},
         NET: {NET, CORE}, SYNC: {SYNC, NET, CORE}, PRINTING: {PRINTING, GUI, CORE},
         PRINT: {PRINT, PRINTING, GUI, CORE}}
WINDOWLESS = {CORE, CLI, NET, SYNC}
# The program starts either the windows or the command line, so it reaches both.
PROGRAM_FILE = "app/main.cpp"
PROGRAM_LINKS = {CORE, CLI, GUI}
# Qt's modules that bring windows, printing, sound or pictures with them.
WIDGET_MODULES = re.compile(r"Qt\w*Widgets|QtPrintSupport|QtMultimedia|QtSvg")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>", re.MULTILINE)
SQLITE_INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]sqlite3\.h[>"]', re.MULTILINE)
SQLITE_FOLDER = "store"
# `class X;` or `struct X;` on a line of its own, and `class X ... {` that defines X.
DECLARATION = re.compile(r"^\s*(?:class|struct)\s+(\w+)\s*;", re.MULTILINE)
DEFINITION = re.compile(r"^\s*(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^;{]*)?\{",
                        re.MULTILINE)
TARGET_SOURCES = re.compile(r"target_sources\(\s*(\w+)")


def source_files(src):
    for path in sorted(src.rglob("*")):
        if path.suffix in {".h", ".cpp", ".in"} and path.parent != src:
            yield path, path.relative_to(src).parts[0]


def widget_headers(qt_headers):
    """The names a file includes a widget module's header by: QWidget, qwidget.h, QtWidgets."""
    if qt_headers is None:
        return set()
    forbidden, allowed = set(), set()
    for module in qt_headers.iterdir():
        if not module.is_dir():
            continue
        names = {entry.name for entry in module.iterdir()} | {module.name}
        (forbidden if WIDGET_MODULES.fullmatch(module.name) else allowed).update(names)
    # A few headers, such as qaction.h, stay in a widget module to forward to their new home.
    return forbidden - allowed


def defining_folders(src):
    folders = {}
    for path, folder in source_files(src):
        if path.suffix in {".h", ".in"}:
            for name in DEFINITION.findall(path.read_text(encoding="utf-8")):
                folders.setdefault(name, set()).add(folder)
    return folders


def reaches(folder, target, links):
    """Why folder may not lean on target, or None when it may."""
    if target == folder:
        return None
    if target not in FLOOR_OF:
        return f"{target}/, which is on no floor"
    if FLOOR_OF[target] >= FLOOR_OF[folder]:
        return f"{target}/, which does not stand below it"
    if LIBRARY_OF[target] not in links:
        return f"{target}/ of {LIBRARY_OF[target]}, which {LIBRARY_OF[folder]} does not link"
    return None


def wrong_includes(src, qt_headers=None):
    found = []
    widgets = widget_headers(qt_headers)
    definers = defining_folders(src)
    for path, folder in source_files(src):
        place = path.relative_to(src)
        if folder not in FLOOR_OF:
            found.append(f"{place}: its folder stands on no floor")
            continue
        text = path.read_text(encoding="utf-8")
        links = PROGRAM_LINKS if place.as_posix() == PROGRAM_FILE else LINKS[LIBRARY_OF[folder]]
        if folder != SQLITE_FOLDER and SQLITE_INCLUDE.search(text):
            found.append(f"{place}: includes sqlite3.h, which only {SQLITE_FOLDER}/ may use")
        for target in INCLUDE.findall(text):
            wrong = reaches(folder, target, links)
            if wrong:
                found.append(f"{place}: {folder}/ includes {wrong}")
        declared = DECLARATION.findall(text)
        for name in declared:
            for target in sorted(definers.get(name, ())):
                wrong = reaches(folder, target, links)
                if wrong:
                    found.append(f"{place}: {folder}/ declares class {name} of {wrong}")
        if LIBRARY_OF[folder] in WINDOWLESS:
            for header in SYSTEM_INCLUDE.findall(text):
                if header in widgets or header.split("/")[0] in widgets:
                    found.append(f"{place}: {folder}/ feeds {LIBRARY_OF[folder]}, which has no "
                                 f"windows, but includes <{header}>")
            for name in declared:
                if name in widgets:
                    found.append(f"{place}: {folder}/ feeds {LIBRARY_OF[folder]}, which has no "
                                 f"windows, but declares class {name}")
    return found


def wrong_libraries(src):
    """Each folder's CMakeLists.txt adds its sources to its own library, and to no other."""
    found = []
    for lists in sorted(src.glob("*/CMakeLists.txt")):
        folder = lists.parent.name
        fed = set(TARGET_SOURCES.findall(lists.read_text(encoding="utf-8")))
        if folder in LIBRARY_OF and fed != {LIBRARY_OF[folder]}:
            found.append(f"{folder}/CMakeLists.txt: feeds {', '.join(sorted(fed)) or 'nothing'}, "
                         f"not {LIBRARY_OF[folder]} alone")
    return found


def main():
    src = pathlib.Path(sys.argv[1])
    qt_headers = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
    # A file that includes two headers of the wrong folder is named once for it.
    problems = list(dict.fromkeys(wrong_includes(src, qt_headers) + wrong_libraries(src)))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
