#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A contact without a birthday keeps none when saved; the birthday picker of a new contact is
# emptied with Delete, and the add then stores no birthday and an empty day key.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
book "INSERT INTO pdata (name, phone, rmdate) VALUES ('Nora Null', '555-0120', '0')"
start_program

click_name_box
type_slowly "nor"
expect_focused_box "Nora Null" "the name box after typing \"nor\""
press F7
expect_focused_box "555-0120" "the phone box of Nora Null"
press ctrl+a
type_text "555-0121"
press F5
answer_box "Save" Return
expect_book "SELECT phone, bday IS NULL FROM pdata WHERE name = 'Nora Null'" "555-0121|1" \
    "Nora Null's new phone and no birthday"

# The birthday picker sits at (209, 86) on the whole card, 83 by 18 pixels.
click_name_box
press ctrl+a Delete
type_text "Zed Nobirth"
press Tab
answer_box "Add New?" Return
wait_for 5 "the card expanded for the new contact" card_is_expanded
click_in_card 230 95
press Delete
snapshot emptied-birthday "$E2E_CARD"
press F5
answer_box "Add New" Return
expect_book "SELECT bday IS NULL, shbday = '' FROM pdata WHERE name = 'Zed Nobirth'" "1|1" \
    "Zed Nobirth's birthday and day key"

stop_program
echo "E2E no birthday: ok"
