#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Editing a contact found by name and saving it writes the new phone number to that contact's
# row, keeps the rest of the row, and leaves the other contacts alone.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
seed_two_contacts
carl_before=$(row_of "Carl Benson")
carol_before=$(row_of "Carol Jones")
start_program

# "Car" would complete to Carl, who comes first; the fourth letter picks Carol.
click_name_box
type_slowly "Caro"
expect_focused_box "Carol Jones" "the name box after typing \"Caro\""

# F7 opens the card for changes with the caret in the phone box.
press F7
expect_focused_box "555-0100" "the phone box of the contact found"
press ctrl+a
type_text "555-0199"
expect_focused_box "555-0199" "the phone box after typing the new number"
press F5
answer_box "Save" Return

expect_book "SELECT count(*) FROM pdata" 2 "the number of contacts"
expect_book "SELECT phone FROM pdata WHERE name = 'Carol Jones'" "555-0199" "Carol Jones's phone"
carol_after=$(row_of "Carol Jones")
[ "$carol_after" = "${carol_before/555-0100/555-0199}" ] ||
    fail "expected only the phone of Carol Jones's row to change: before \"$carol_before\", after \"$carol_after\""
carl_after=$(row_of "Carl Benson")
[ "$carl_after" = "$carl_before" ] ||
    fail "expected Carl Benson's row unchanged: before \"$carl_before\", after \"$carl_after\""

stop_program
echo "E2E edit phone: ok"
