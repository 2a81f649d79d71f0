#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A reminder set through the options window for the coming minute: F2 opens the window, the
# Enable box, the time, the sound box and the note are filled in by hand, the save is confirmed,
# and at that minute the pop-up comes up on top, showing the note, without taking the focus.
# Its close button turns the reminder off. The options window, open again when the pop-up comes,
# keeps the card from input but not the pop-up, which can still be moved and closed.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
start_program

SETTINGS=$E2E_FOLDER/system/psetting.ini
setting() {
    # The value of KEY in section [Reminder].
    awk -F= -v key="$1" '/^\[/ { inside = ($0 == "[Reminder]") } inside && $1 == key {
        sub(/^[^=]*=/, ""); print; exit }' "$SETTINGS" 2>/dev/null
}
setting_is() {
    local seen
    seen=$(setting "$1")
    E2E_SEEN="$1=$seen"
    [ "$seen" = "$2" ]
}

# Places inside the options window and the pop-up, in pixels at 96 dots per inch.
click_in() {
    local x y w h
    read -r x y w h < <(geometry_of "$1") || fail "expected window $1 to exist"
    xdotool mousemove "$((x + $2))" "$((y + $3))" click 1
}

click_name_box
press F2
wait_for 10 "the options window" find_box "Quillory Options"
OPTIONS=$E2E_BOX
snapshot options-reminder-page "$OPTIONS"
expect_painted "$OPTIONS" "the options window"

click_in "$OPTIONS" 66 56 # Enabled
wait_for 5 "ticking Enabled to arm the reminder at once" setting_is rmdFlag 0

# The coming minute, on the 12-hour clock. A minute that turns while the time is typed only
# brings the reminder forward to the minute it was typed in, which still fires.
# The last minute of the day is waited out: its coming minute is on the next day.
while [ "$(date +%H%M)" = 2359 ]; do sleep 1; done
read -r hour minute _ < <(date -d '+1 minute' '+%I %M %p')
half_day=$(date -d '+1 minute' '+%p' | tr 'A-Z' 'a-z')
click_in "$OPTIONS" 17 110
type_text "${hour:0:1}x:${hour:1:1}" # only the digits go in
click_in "$OPTIONS" 61 110
type_text "$minute"
click_in "$OPTIONS" 104 110
type_text "$half_day"
click_in "$OPTIONS" 128 140 # Audible Notification
click_in "$OPTIONS" 210 103
type_text "Water the plants"
snapshot options-filled "$OPTIONS"

click_in "$OPTIONS" 264 155 # the save picture
answer_box "Save" Return
expected_time="$hour:$minute ${half_day^^}"
wait_for 5 "the saved time" setting_is Time "$expected_time"
wait_for 5 "the reminder enabled" setting_is Enabled 1
wait_for 5 "the saved note" setting_is Note "Water the plants"

# The save picture's balloon tip, shown while the pointer rested on it, lies over the close
# picture; a person moves the pointer away first and the tip goes.
balloon_gone() {
    local w x y width height
    for w in $(visible_windows_of "$E2E_PID"); do
        read -r x y width height < <(geometry_of "$w") || continue
        if ((height > 30 && height < 60)); then
            E2E_SEEN="a balloon tip ${width}x$height at $x,$y"
            return 1
        fi
    done
}
read -r options_x options_y _ < <(geometry_of "$OPTIONS")
xdotool mousemove "$((options_x + 150))" "$((options_y + 40))"
wait_for 10 "the save picture's balloon tip to go" balloon_gone
click_in "$OPTIONS" 278 181 # the close picture: saved, so no question
wait_for 5 "the options window to close" window_gone "$OPTIONS" "$E2E_PID"
expect_no_box "Save"

click_name_box
press F2
wait_for 10 "the options window again" find_box "Quillory Options"
OPTIONS=$E2E_BOX

wait_for 75 "the reminder pop-up at $expected_time" find_box "Quillory Reminder"
POPUP=$E2E_BOX
snapshot popup "$POPUP"
expect_painted "$POPUP" "the reminder pop-up"
focused_window_is "$POPUP" && fail "expected the pop-up not to take the keyboard focus"
wait_for 5 "the fired reminder marked" setting_is rmdFlag 1
wait_for 5 "the pop-up to turn the reminder off" setting_is Enabled 0

# Dragged by its caption with the options window open.
popup_moved_to() {
    local x y w h
    read -r x y w h < <(geometry_of "$POPUP") || return 1
    E2E_SEEN="the pop-up at $x,$y"
    [ "$x" -eq "$1" ] && [ "$y" -eq "$2" ]
}
read -r popup_x popup_y _ < <(geometry_of "$POPUP")
xdotool mousemove "$((popup_x + 20))" "$((popup_y + 12))" mousedown 1
for step in 1 2 3 4; do
    xdotool mousemove_relative -- -10 10
    sleep 0.05
done
xdotool mouseup 1
wait_for 5 "the pop-up to follow a drag over the open options window" \
    popup_moved_to $((popup_x - 40)) $((popup_y + 40))

click_in "$POPUP" 201 123 # its close picture
wait_for 5 "the pop-up to close" window_gone "$POPUP" "$E2E_PID"
setting_is Enabled 0 || fail "expected the reminder to stay off; $E2E_SEEN"
is_visible "$OPTIONS" || fail "expected the options window to stay open"
# The pop-up cleared the open window's Enable box, a change that closing asks to save.
click_in "$OPTIONS" 278 181
answer_box "Save" Return # the question
answer_box "Save" Return # "Reminder Settings Saved"
wait_for 5 "the options window to close" window_gone "$OPTIONS" "$E2E_PID"
setting_is Enabled 0 || fail "expected the reminder to stay off once saved; $E2E_SEEN"

stop_program
echo "E2E reminder pop-up: ok"
