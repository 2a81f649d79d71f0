#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A quick click (press and release at once, with no movement) on the card's caption or body
# moves nothing: the card stays where it is when the pointer moves on, and typed keys still go
# to the name box. A brisk drag (press, a short move, release at once) moves the card by that
# much and ends on the release.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
start_program

# expect_card_stays X Y WHAT: the pointer moves on over the screen; the card stays at X,Y and
# the name box still takes typed keys.
expect_card_stays() {
    xdotool mousemove_relative -- -60 -40
    sleep 0.3
    xdotool mousemove_relative -- 30 -20
    sleep 0.5
    card_at "$1" "$2" || fail "expected the card to stay put after $3; $E2E_SEEN"
    press End
    type_text "x"
    expect_focused_box "Quick x" "the name box after $3"
    press End BackSpace
}

click_name_box
type_text "Quick "

# The "Name:" caption, and the card's own surface below the phone box.
for place in "20 23 the caption" "90 62 the body"; do
    read -r x y what <<<"$place"
    card_geometry
    from_x=$CARD_X
    from_y=$CARD_Y
    xdotool mousemove "$((CARD_X + x))" "$((CARD_Y + y))" click 1
    expect_card_stays "$from_x" "$from_y" "a quick click on $what"
done

expect_brisk_drag_followed
expect_card_stays $((CARD_X - 40)) $((CARD_Y - 30)) "a brisk drag"

stop_program
echo "E2E quick click: ok"
