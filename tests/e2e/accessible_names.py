# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists the controls of the program's windows that a screen reader would announce by their kind
alone: every control showing on the screen whose accessible name is empty, read through the
AT-SPI tree as Orca reads it. Prints one line per nameless control, with the window it is in, and
ends with status 1 if there is any; with status 2 if the program is not in the tree at all.

usage: python3 accessible_names.py APPLICATION_NAME WINDOW_TITLE...
Only the windows with one of the titles are looked at, so each window is checked once it is open.
"""
import sys

import pyatspi

# The kinds of object a user acts on or reads a value from; labels, frames and fillers carry
# no name of their own.
CONTROLS = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_DATE_EDITOR, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_SLIDER, pyatspi.ROLE_IMAGE,
}


def showing(accessible):
    states = accessible.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def nameless(accessible, path, found):
    if accessible is None or not showing(accessible):
        return
    role = accessible.getRole()
    if role in CONTROLS and not accessible.name.strip():
        found.append(f"{path}: a {accessible.getRoleName()} without a name")
    # A table's cells are read by their column headers; the table itself needs the name.
    if role in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
        return
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            nameless(child, f"{path} > {child.getRoleName()} {child.name!r}", found)


def main():
    application_name, titles = sys.argv[1], set(sys.argv[2:])
    desktop = pyatspi.Registry.getDesktop(0)
    applications = [a for a in desktop if a is not None and a.name == application_name]
    if not applications:
        print(f"no application {application_name!r} in the accessibility tree", file=sys.stderr)
        return 2
    found, seen = [], set()
    for window in applications[0]:
        if window is not None and window.name in titles and showing(window):
            seen.add(window.name)
            nameless(window, f"window {window.name!r}", found)
    for title in sorted(titles - seen):
        found.append(f"window {title!r}: not showing in the accessibility tree")
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
