#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# F12 puts the card away to the tray; a left click on the tray icon brings it back with the caret
# in the name box; the icon's menu hides and shows it too, and the card shown again moves with a
# drag from where it is.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
start_program

click_name_box
press F12
wait_for 5 "the card to be hidden after F12" card_hidden
find_tray_icon || fail "expected the tray icon to stay while the card is hidden; $E2E_SEEN"

click_tray_icon 1
wait_for 5 "the card to show again after a left click on the tray icon" card_visible
wait_for 5 "the shown card to have the keyboard focus" focused_window_is "$E2E_CARD"
type_text "Zed"
expect_focused_box "Zed" "the name box (the caret is there after the tray click)"
press F8

# The menu: Help, Options, Browse, Show, Hide, Sync, Close.
open_tray_menu
snapshot tray-menu "$E2E_MENU"
expect_painted "$E2E_MENU" "the tray menu"
# The artefact shows the menu with the tray it came from.
read -r px py _ _ < <(geometry_of "$E2E_PANEL")
read -r mx my _ mh < <(geometry_of "$E2E_MENU")
left=$((mx < px ? mx : px))
snapshot_crop "$E2E_SHOT" $((left - 8)) "$py" $((E2E_SCREEN_W - left + 8)) $((my + mh + 8 - py))
press Down Down Down Down Down Return
wait_for 5 "the menu to close after choosing Hide" window_gone "$E2E_MENU" "$E2E_PID"
wait_for 5 "the card to be hidden after the menu's Hide" card_hidden

open_tray_menu
press Down Down Down Down Return
wait_for 5 "the card to show after the menu's Show" card_visible
# The window manager puts the card back where it was, and a drag starts from there.
expect_brisk_drag_followed

stop_program
echo "E2E tray hide and show: ok"
