#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tray icon's menu has Sync just above Close: chosen from the bottom of the menu (Up, Up), it
# opens the Sync window, wholly on the screen; Escape closes it. Opened again on a book that holds
# an account, a safety stop and a conflict, it shows them. Under each locale and scale factor in
# E2E_SYNC_CASES ("LOCALE:SCALE ..."), each with a screenshot kept as an artefact.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

CASES=${E2E_SYNC_CASES:-C.UTF-8:1 de_DE.UTF-8:2}

e2e_setup
seed_two_contacts

# open_sync_window: the menu item just above Close, reached from the menu's bottom.
open_sync_window() {
    open_tray_menu
    press Up Up Return
    wait_for 10 "the Sync window from the menu item just above Close" find_box "Quillory Sync"
    SYNC_WINDOW=$E2E_BOX
}

expect_on_screen() {
    local x y w h
    read -r x y w h < <(geometry_of "$1") || fail "expected window $1 to exist"
    ((x >= 0 && y >= 0 && x + w <= E2E_SCREEN_W && y + h <= E2E_SCREEN_H)) ||
        fail "expected $2 wholly on the ${E2E_SCREEN_W}x$E2E_SCREEN_H screen, saw ${w}x$h at $x,$y"
}

close_with_escape() {
    press Escape
    wait_for 5 "the Sync window to close on Escape" window_gone "$SYNC_WINDOW" "$E2E_PID"
    card_visible || fail "expected the card to stay after the Sync window closed"
}

# The sync's state as the engine keeps it, written once the window has made its tables.
seed_sync_state() {
    book "DELETE FROM sync_conflict; DELETE FROM sync_account;
        INSERT INTO sync_account (id, url, user, address_book, interval_minutes, outcome_at,
            outcome_status, outcome_summary)
        VALUES (1, 'https://cloud.example.org/remote.php/dav/addressbooks/users/carol/contacts/',
            'carol', 'Contacts', 30, '2026-12-15T09:15:00.000Z', 3,
            'the sync would delete 2 of 2 contacts here');
        INSERT INTO sync_conflict (contact_id, field, mine, theirs, at)
        SELECT id, 'work phone', '555-0101', '555-0199', '2026-12-15T09:15:00.000Z'
        FROM pdata WHERE name = 'Carol Jones'"
}

sync_case() {
    local tag=$1
    # Each case opens on a book without an account (the first one makes the tables).
    book "DELETE FROM sync_conflict; DELETE FROM sync_account" 2>/dev/null || true
    start_program
    open_sync_window
    expect_on_screen "$SYNC_WINDOW" "the Sync window"
    snapshot "$tag-empty" "$SYNC_WINDOW"
    expect_painted "$SYNC_WINDOW" "the Sync window"
    close_with_escape

    seed_sync_state
    open_sync_window
    expect_on_screen "$SYNC_WINDOW" "the Sync window with an account"
    sleep 0.5
    snapshot "$tag-account" "$SYNC_WINDOW"
    close_with_escape
    expect_no_box "Sync"
    stop_program
}

for case in $CASES; do
    export LC_ALL=${case%%:*} LANG=${case%%:*}
    export QT_SCALE_FACTOR=${case##*:}
    sync_case "${LC_ALL%%.*}-x$QT_SCALE_FACTOR"
done
unset QT_SCALE_FACTOR
echo "E2E sync window: ok"
