#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A new contact added through the add prompt and F5 is in the book, outlives a restart, and is
# found again by typing two of its letters in the other case.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
start_program

# The card starts as the name and phone strip in the screen's bottom-right corner (the tray's
# panel takes its room at the top of the screen, not at the bottom).
card_geometry
expect_near "the strip's width" "$CARD_W" 175 3
expect_near "the strip's height" "$CARD_H" 69 3
expect_near "the strip's left edge" "$CARD_X" $((E2E_SCREEN_W - 174)) 2
expect_near "the strip's top edge" "$CARD_Y" $((E2E_SCREEN_H - 95)) 2
snapshot card-shrunk "$E2E_CARD"
expect_painted "$E2E_CARD" "the shrunk card"

click_name_box
type_text "Dora Quill"
expect_focused_box "Dora Quill" "the name box (nothing to complete in an empty book)"
press Tab
answer_box "Add New?" Return

# Yes opens the whole card, still on the screen.
wait_for 5 "the card to expand after Yes" card_is_expanded
card_geometry
expect_near "the expanded card's width" "$CARD_W" 388 3
expect_near "the expanded card's height" "$CARD_H" 184 3
((CARD_X >= 0 && CARD_Y >= 0 && CARD_X + CARD_W <= E2E_SCREEN_W && CARD_Y + CARD_H <= E2E_SCREEN_H)) ||
    fail "expected the expanded card inside the screen, saw ${CARD_W}x$CARD_H at $CARD_X,$CARD_Y"
snapshot card-expanded "$E2E_CARD"
expect_painted "$E2E_CARD" "the expanded card"

# The message box took the keyboard away; a click gives it back to the phone box.
click_phone_box
type_text "555 0142"
expect_focused_box "555 0142" "the phone box"
press F5
answer_box "Add New" Return

expect_book "SELECT count(*) FROM pdata" 1 "the number of contacts"
expect_book "SELECT name || '|' || phone FROM pdata" "Dora Quill|555 0142" "the new contact's name and phone"
# Not reminded by default; the birthday (today, as the empty card shows) and its day key agree.
expect_book "SELECT rmdate FROM pdata" 0 "the new contact's reminder flag"
expect_book "SELECT bday IS NOT NULL AND bday = date(bday) FROM pdata" 1 "the new contact has a valid birthday"
# The key's separator is the locale's date separator.
case $LC_ALL in
de_DE*) key_format=%m.%d ;;
*) key_format=%m/%d ;;
esac
expect_book "SELECT shbday = strftime('$key_format', bday) FROM pdata" 1 \
    "the day key matching the birthday ($(book 'SELECT bday, shbday FROM pdata'))"

stop_program
expect_book "SELECT name || '|' || phone FROM pdata" "Dora Quill|555 0142" "the contact after the program ended"

start_program
click_name_box
type_slowly "dO"
# The stored name completes what was typed, so the stored case wins.
expect_focused_box "Dora Quill" "the name box after typing \"dO\""
# F7 opens the card for changes with the caret in the phone box: the way to read that box.
press F7
expect_focused_box "555 0142" "the phone box of the contact found"
expect_book "SELECT count(*) FROM pdata" 1 "the number of contacts after the lookup"

stop_program
echo "E2E add and find: ok"
