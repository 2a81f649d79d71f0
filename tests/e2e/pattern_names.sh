#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Names holding the lookup's pattern characters ('#', '[') are found by the completion: the card
# shows the contact, leaving the box asks nothing, and F6 deletes that contact.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
book "INSERT INTO pdata (name, phone, bday, rmdate, shbday) VALUES
    ('Room #5', '555-0105', '1990-01-02', '0', '01 02'),
    ('[Bracket] Bob', '555-0106', '1990-01-03', '0', '01 03')"
start_program

click_name_box
type_slowly "roo"
expect_focused_box "Room #5" "the name box after typing \"roo\""
# Leaving the box with the completed name offers no second "Room #5".
press Tab
sleep 1
expect_no_box "Add New?"
click_name_box
press F7
expect_focused_box "555-0105" "the phone box of \"Room #5\""

# A wildcard typed by the user keeps its meaning and finds the bracketed name; the box keeps
# the pattern as typed.
click_name_box
press ctrl+a Delete
type_slowly "*bob"
expect_focused_box "*bob" "the name box after typing the pattern \"*bob\""
click_name_box
press F6
answer_box "Comfirm Delete" Return
answer_box "Delete" Return
expect_book "SELECT name FROM pdata ORDER BY name" "Room #5" "the contacts left after deleting \"[Bracket] Bob\""
expect_book "SELECT count(*) FROM pdata" 1 "the number of contacts"

stop_program
echo "E2E pattern characters in names: ok"
