#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program starts, stays up, and quits cleanly when the session asks it to.
set -euo pipefail
program=$1
export QT_QPA_PLATFORM=offscreen
"$program" &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program did not stay up" >&2; exit 1; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status after SIGTERM" >&2; exit 1; }
echo "program start and quit: ok"
