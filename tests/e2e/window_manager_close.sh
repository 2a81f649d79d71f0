#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Closing the card from the window manager (Alt+F4) ends the program as its Close command does:
# the process ends, the lock is released, and the next start comes up without a question.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
start_program

click_name_box
press alt+F4
wait_for 10 "the program (pid $E2E_PID) to end after Alt+F4" process_gone "$E2E_PID"
status=0
wait "$E2E_PID" || status=$?
[ "$status" -eq 0 ] || fail "expected exit status 0 after Alt+F4, saw $status"
locks=$(find "$E2E_FOLDER/system" -name '*.lock' | wc -l)
[ "$locks" -eq 0 ] || fail "expected the instance lock released, saw $locks lock files"

# A copy still running would have the new one show "Program is currently running" instead.
start_program
stop_program
echo "E2E window manager close: ok"
