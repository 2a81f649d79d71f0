#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A session's logout (SIGTERM) ends the program promptly whatever box is open: the "Add New?"
# question of a running program, and the "Program is currently running" box of a second copy
# that is still starting. Each ends with status 0 and the first releases its lock.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
start_program

start_second_copy
wait_box "Quillory" "$E2E_OTHER_PID"
kill -TERM "$E2E_OTHER_PID"
wait_for 5 "the second copy (pid $E2E_OTHER_PID) to end after SIGTERM" process_gone "$E2E_OTHER_PID"
status=0
wait "$E2E_OTHER_PID" || status=$?
[ "$status" -eq 0 ] || fail "expected the second copy to exit with status 0, saw $status"

click_name_box
type_text "Nobody Here"
press Tab
wait_box "Add New?"
stop_program
expect_book "SELECT count(*) FROM pdata" 0 "the number of contacts after the logout"
locks=$(find "$E2E_FOLDER/system" -name '*.lock' | wc -l)
[ "$locks" -eq 0 ] || fail "expected the instance lock released, saw $locks lock files"

echo "E2E signal during a message box: ok"
