#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The card is moved by pressing any mouse button on its body or a caption and moving the
# pointer; the move ends on the release of that button, and typing works at once after.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
start_program

# The "Name:" caption, inside the shrunk card.
CAPTION_X=20
CAPTION_Y=23

# At least this far up and to the left of where it was.
card_moved_beyond() {
    card_geometry
    E2E_SEEN="the card at $CARD_X,$CARD_Y"
    [ "$CARD_X" -le "$1" ] && [ "$CARD_Y" -le "$2" ]
}

for button in 3 2 1; do
    card_geometry
    from_x=$CARD_X
    from_y=$CARD_Y
    xdotool mousemove "$((CARD_X + CAPTION_X))" "$((CARD_Y + CAPTION_Y))"
    xdotool mousedown "$button"
    # Moved in steps, as a hand moves; the window follows. The window manager's own move may
    # take the first step as its start.
    for step in 1 2 3 4 5 6; do
        xdotool mousemove_relative -- -20 -10
        sleep 0.05
    done
    wait_for 5 "the card to follow a drag with button $button" \
        card_moved_beyond $((from_x - 80)) $((from_y - 40))
    xdotool mouseup "$button"
    sleep 0.3
    card_geometry
    dropped_x=$CARD_X
    dropped_y=$CARD_Y
    # Released: moving the pointer on leaves the card where it is.
    xdotool mousemove_relative -- -50 -40
    sleep 0.5
    card_at "$dropped_x" "$dropped_y" ||
        fail "expected the card to stay put after button $button was released; $E2E_SEEN"

    # Typing goes to the name box straight away.
    click_name_box
    press ctrl+a Delete
    type_text "Drag $button"
    expect_focused_box "Drag $button" "the name box after a drag with button $button"
    press ctrl+a Delete
done

stop_program
echo "E2E drag with any button: ok"
