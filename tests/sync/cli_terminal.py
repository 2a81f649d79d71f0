#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on a terminal of its own (a pseudo-terminal), types TEXT and Enter once it has
asked for a password, and keeps everything the terminal showed in TRANSCRIPT. Ends with the
command's status.

    /usr/bin/python3 cli_terminal.py TRANSCRIPT TEXT COMMAND [ARGUMENT...]
"""

import os
import pty
import sys
import time

transcript, text, *command = sys.argv[1:]
pid, terminal = pty.fork()
if pid == 0:
    os.execv(command[0], command)


def read(timeout):
    """What the terminal shows until it closes or timeout passes with nothing new."""
    seen = b""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            chunk = os.read(terminal, 1024)
        except OSError:  # the command ended and closed the terminal
            break
        if not chunk:
            break
        seen += chunk
        if b"Password for" in seen and text is not None:
            return seen
    return seen


shown = read(60)
if b"Password for" in shown:
    # The prompt is out; give the program a moment to switch echo off, as a person would.
    time.sleep(0.3)
    os.write(terminal, text.encode() + b"\n")
    text = None
    shown += read(120)
_, status = os.waitpid(pid, 0)
with open(transcript, "wb") as out:
    out.write(shown)
sys.exit(os.waitstatus_to_exitcode(status))
