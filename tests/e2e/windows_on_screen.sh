#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# At scale factor 2 on a 1280 x 1024 screen (640 x 512 to the program), every window the program
# places lies inside the screen's work area: the card shrunk and expanded, the add question,
# the options window, and the browser, which is wider than the screen and so keeps its left
# edge, with its sort box, in view.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

E2E_SCREEN_W=1280
E2E_SCREEN_H=1024
export QT_SCALE_FACTOR=2
e2e_setup

# The part of the screen the window manager leaves to windows (the tray's panel excluded).
read -r AREA_X AREA_Y AREA_W AREA_H < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' |
    awk '{ print $1, $2, $3, $4 }')
[ -n "$AREA_H" ] || fail "expected the window manager's work area"

# expect_on_screen WINDOW WHAT: inside the work area; where the window is wider or taller than
# it, its left or top edge is the area's.
expect_on_screen() {
    local x y w h
    read -r x y w h < <(geometry_of "$1") || fail "expected $2 to exist"
    local where="$2 at $x,$y ${w}x$h, the work area at $AREA_X,$AREA_Y ${AREA_W}x$AREA_H"
    ((x >= AREA_X && y >= AREA_Y)) || fail "expected the top-left corner of $where in view"
    ((w > AREA_W || x + w <= AREA_X + AREA_W)) || fail "expected the right edge of $where in view"
    ((h > AREA_H || y + h <= AREA_Y + AREA_H)) || fail "expected the bottom edge of $where in view"
}

start_program
expect_on_screen "$E2E_CARD" "the shrunk card"

click_in_card $((NAME_BOX_X * 2)) $((NAME_BOX_Y * 2))
type_text "Nobody Here"
press Tab
wait_box "Add New?"
expect_on_screen "$E2E_BOX" "the add question"
press Return
wait_for 5 "the card to expand after Yes" card_is_expanded
expect_on_screen "$E2E_CARD" "the expanded card"
press F8

press F2
wait_for 10 "the options window" find_box "Quillory Options"
options=$E2E_BOX
expect_on_screen "$options" "the options window"
press alt+F4
wait_for 5 "the options window to close" window_gone "$options" "$E2E_PID"

click_in_card $((NAME_BOX_X * 2)) $((NAME_BOX_Y * 2))
press F3
wait_for 10 "the browser" find_box "Quillory"
browser=$E2E_BOX
# Openbox may move a window larger than the screen a moment after it shows.
sleep 1
snapshot browser "$browser"
expect_on_screen "$browser" "the browser"
# Narrowed to the screen, it keeps its close picture in reach at its right edge.
read -r x y w h < <(geometry_of "$browser")
xdotool mousemove "$((x + w - 28 * 2))" "$((y + 178 * 2))" click 1
wait_for 5 "the browser to close from its close picture" window_gone "$browser" "$E2E_PID"

stop_program
echo "E2E windows on screen: ok"
