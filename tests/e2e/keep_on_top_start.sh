#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# With Keep on top set, the card starts looking exactly as it does without the option (the same
# font, every caption whole) and with the caret in the name box, so typing works at once.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup

# start_with ON_TOP NAME: the program started afresh with the option set or not; the card's
# picture in $E2E_WORK/NAME.png.
start_with() {
    printf '[SysInfo]\nOnTop=%s\n' "$1" >"$E2E_FOLDER/system/psetting.ini"
    start_program
    wait_for 5 "the card to have the keyboard focus at start-up" focused_window_is "$E2E_CARD"
    # Typed without a click first: the keys go to the name box.
    type_text "Top $1"
    expect_focused_box "Top $1" "the name box at start-up with OnTop=$1"
    press ctrl+a Delete
    # The option still keeps the card above other windows.
    local state
    state=$(xprop -id "$E2E_CARD" _NET_WM_STATE)
    if [ "$1" = 1 ]; then
        [[ "$state" == *_NET_WM_STATE_ABOVE* ]] || fail "expected the card kept on top; $state"
    else
        [[ "$state" != *_NET_WM_STATE_ABOVE* ]] || fail "expected the card not kept on top; $state"
    fi
    sleep 0.3
    snapshot "card-ontop-$1" "$E2E_CARD"
    card_geometry
    convert "$E2E_WORK/screen.png" -crop "${CARD_W}x$CARD_H+$CARD_X+$CARD_Y" +repage "$E2E_WORK/$2.png"
    stop_program
}

start_with 0 plain
start_with 1 on_top
differing=$(compare -metric AE "$E2E_WORK/plain.png" "$E2E_WORK/on_top.png" null: 2>&1) || true
[ "$differing" = 0 ] ||
    fail "expected the card with Keep on top to look as without it; $differing pixels differ (see $E2E_ARTIFACTS/$E2E_NAME-card-ontop-*.png)"

echo "E2E keep on top at start-up: ok"
