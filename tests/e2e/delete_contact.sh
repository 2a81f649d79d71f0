#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Deleting a contact found by name asks first: No keeps it, Yes removes its row (and only its
# row), empties the card, and the name is no longer found.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
seed_two_contacts
carol_before=$(row_of "Carol Jones")
start_program

click_name_box
type_slowly "carl"
expect_focused_box "Carl Benson" "the name box after typing \"carl\""

# No, by Escape as a person would dismiss the question, keeps the contact and the card.
press F6
answer_box "Comfirm Delete" Escape
# The box took the keyboard away; a click on the name box gives it back. Reading the box also
# waits for the program to have finished with the answer.
click_name_box
expect_focused_box "Carl Benson" "the name box after answering No"
expect_no_box "Delete"
expect_book "SELECT count(*) FROM pdata WHERE name = 'Carl Benson'" 1 "Carl Benson's rows after answering No"

# Yes (the default button) deletes.
press F6
answer_box "Comfirm Delete" Return
answer_box "Delete" Return
expect_book "SELECT count(*) FROM pdata WHERE name = 'Carl Benson'" 0 "Carl Benson's rows after answering Yes"
expect_book "SELECT count(*) FROM pdata" 1 "the number of contacts after the delete"
[ "$(row_of "Carol Jones")" = "$carol_before" ] ||
    fail "expected Carol Jones's row unchanged by the delete, saw \"$(row_of "Carol Jones")\""

# The card was emptied: typing into the name box now gives just what is typed. "Car" completes
# to Carol, the only contact left; the fourth letter finds no one, so the box keeps "Carl".
click_name_box
type_slowly "Carl"
expect_focused_box "Carl" "the name box after typing \"Carl\" once Carl Benson is deleted"
# Leaving the box with a name not in the book offers to add it; No leaves the book as it is.
press Tab
answer_box "Add New?" Escape
expect_book "SELECT count(*) FROM pdata" 1 "the number of contacts after declining to add"

stop_program
echo "E2E delete contact: ok"
