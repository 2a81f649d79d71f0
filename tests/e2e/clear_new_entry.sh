#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Clear after Yes to adding a new name gives the new entry up: the next contact looked up is
# edited and saved with F7 and F5 at once.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
seed_two_contacts
start_program

click_name_box
type_text "Zora New"
press Tab
answer_box "Add New?" Return
press F8

type_slowly "Caro"
expect_focused_box "Carol Jones" "the name box after Clear and typing \"Caro\""
press F7
expect_focused_box "555-0100" "the phone box of Carol Jones after F7"
press ctrl+a
type_text "555-0199"
press F5
answer_box "Save" Return
expect_book "SELECT phone FROM pdata WHERE name = 'Carol Jones'" "555-0199" "Carol Jones's phone"
expect_book "SELECT count(*) FROM pdata" 2 "the number of contacts"

stop_program
echo "E2E clear a new entry: ok"
