#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader finds a name for every control of every window: the card shrunk and expanded,
# the browser, the options window's three pages, the Sync window and the reminder pop-up, read
# through the AT-SPI accessibility tree on a session bus of the test's own, as Orca reads it.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

for tool in dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null ||
        fail "expected the tool '$tool' (Debian packages: dbus-daemon at-spi2-core python3-pyatspi)"
done

e2e_setup
seed_two_contacts

# A session bus, and the accessibility bus the program finds through it as it starts.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_WORK/bus" \
    >"$E2E_WORK/dbus.log" 2>&1 </dev/null &
track $!
wait_for 10 "the session bus to give its address" grep -q . "$E2E_WORK/bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_WORK/bus")
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_WORK/at-spi.log" 2>&1 </dev/null &
track $!
accessibility_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
wait_for 10 "the accessibility bus" accessibility_bus_up
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# expect_named WHAT TITLE...: no control of the windows with these titles lacks a name.
expect_named() {
    local what=$1
    shift
    named() {
        E2E_SEEN=$(/usr/bin/python3 "$E2E_SOURCE/tests/e2e/accessible_names.py" Quillory "$@" 2>&1)
    }
    # The tree follows the screen a moment later.
    succeeds_within 5 named "$@" || fail "expected a name on every control of $what; saw:
$E2E_SEEN"
}

click_at() {
    local x y w h
    read -r x y w h < <(geometry_of "$1") || fail "expected window $1 to exist"
    xdotool mousemove "$((x + $2))" "$((y + $3))" click 1
}

start_program
expect_named "the shrunk card" Quillory
click_name_box
type_slowly "Carol"
expect_focused_box "Carol Jones" "the name box after typing \"Carol\""
press F11
wait_for 5 "the card to expand after F11" card_is_expanded
expect_named "the expanded card" Quillory

press F3
wait_for 10 "the browser" find_box "Quillory"
browser=$E2E_BOX
expect_named "the browser" Quillory
click_at "$browser" 721 178 # its close picture
wait_for 5 "the browser to close" window_gone "$browser" "$E2E_PID"

click_name_box
press F2
wait_for 10 "the options window" find_box "Quillory Options"
options=$E2E_BOX
expect_named "the options window's reminder page" "Quillory Options"
click_at "$options" 150 17 # the Appearance/Options tab
expect_named "the options window's appearance page" "Quillory Options"
click_at "$options" 262 17 # the About tab
expect_named "the options window's about page" "Quillory Options"
click_at "$options" 278 181 # the close picture
wait_for 5 "the options window to close" window_gone "$options" "$E2E_PID"

# The Sync window, from the tray menu's item just above Close.
open_tray_menu
press Up Up Return
wait_for 10 "the Sync window" find_box "Quillory Sync"
sync_window=$E2E_BOX
expect_named "the Sync window" "Quillory Sync"
press Escape
wait_for 5 "the Sync window to close" window_gone "$sync_window" "$E2E_PID"

wait_for 10 "a time early in a minute" early_in_the_minute
set_reminder "$(setting SysInfo LastDateChk)" "$(LC_ALL=C date '+%I:%M %p')"
wait_for 10 "the reminder pop-up" find_box "Quillory Reminder"
expect_named "the reminder pop-up" "Quillory Reminder"
stop_program
echo "E2E accessible names: ok"
