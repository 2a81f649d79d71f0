#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second start from the same program folder while the program runs says so, shows no card and
# ends with status 0 once answered; the first copy runs on and still answers the keyboard.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
start_program
first_card=$E2E_CARD

start_second_copy
wait_box "Quillory" "$E2E_OTHER_PID"
snapshot second-start "$E2E_BOX"
expect_painted "$E2E_BOX" "the second copy's message box"
# Its only window is that box: no card of its own (a card would not close on Return, below).
second_windows=$(visible_windows_of "$E2E_OTHER_PID" | tr '\n' ' ')
[ "$second_windows" = "$E2E_BOX " ] ||
    fail "expected the second copy to show only its box $E2E_BOX, saw windows: $second_windows"

press Return
wait_for 10 "the second copy (pid $E2E_OTHER_PID) to end once its box is answered" \
    process_gone "$E2E_OTHER_PID"
status=0
wait "$E2E_OTHER_PID" || status=$?
[ "$status" -eq 0 ] || fail "expected the second copy to end with status 0, saw $status"

# The first copy is still there, with the same card, and takes typing.
process_gone "$E2E_PID" && fail "expected the first copy (pid $E2E_PID) to keep running"
find_card || fail "expected the first copy's card to stay on the screen; $E2E_SEEN"
[ "$E2E_CARD" = "$first_card" ] || fail "expected the first copy's card $first_card, saw $E2E_CARD"
click_name_box
type_text "Eve"
expect_focused_box "Eve" "the first copy's name box"
press F8

stop_program
echo "E2E second start: ok"
