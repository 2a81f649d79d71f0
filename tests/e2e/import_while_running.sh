#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# While the tray program runs, quillory --import adds contacts to the book they share, and the
# card finds an imported name at its next lookup; a name already in the book is skipped, and
# --export reads the book meanwhile. The command needs no window of its own.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
seed_two_contacts
start_program

# A phone's export: one new contact, and one whose name is in the book in another case.
cat >"$E2E_WORK/friends.vcf" <<'VCARDS'
BEGIN:VCARD
VERSION:3.0
N:Quill;Dora;;;
FN:Dora Quill
TEL;TYPE=HOME,VOICE:555 0142
BDAY:1981-06-07
END:VCARD
BEGIN:VCARD
VERSION:4.0
FN:carl benson
TEL:555 9999
END:VCARD
VCARDS

run_command() {
    "$E2E_FOLDER/quillory" "$@" >"$E2E_WORK/command.out" 2>"$E2E_WORK/command.err" </dev/null ||
        fail "expected quillory $* to succeed beside the running program; it said: $(cat "$E2E_WORK/command.err")"
}

run_command --import "$E2E_WORK/friends.vcf"
[ "$(cat "$E2E_WORK/command.out")" = "Imported 1 contact, skipped 1 already in the book" ] ||
    fail "expected the import's summary line, saw \"$(cat "$E2E_WORK/command.out")\""
expect_book "SELECT name || '|' || phone || '|' || bday || '|' || rmdate FROM pdata WHERE name = 'Dora Quill'" \
    "Dora Quill|555 0142|1981-06-07|0" "the imported contact"
expect_book "SELECT phone FROM pdata WHERE name = 'Carl Benson'" "555-0111" "the contact already in the book"
kill -0 "$E2E_PID" 2>/dev/null || fail "expected the tray program to keep running after the import"

# The card looks the book up again as the name is typed, and finds the new contact.
click_name_box
type_slowly "do"
expect_focused_box "Dora Quill" "the name box after typing \"do\""
press F7
expect_focused_box "555 0142" "the phone box of the imported contact"
snapshot card-finds-import "$E2E_CARD"

run_command --export "$E2E_WORK/book.vcf"
[ "$(grep -c '^BEGIN:VCARD' "$E2E_WORK/book.vcf")" = 3 ] ||
    fail "expected three cards in the export made beside the running program"

stop_program
echo "E2E import while running: ok"
