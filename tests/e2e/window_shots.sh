#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of every window in each state a user sees it, under each locale and at scale
# factors 1 and 2, with openbox managing them as on a desktop: the card shrunk and
# expanded with a contact, the browser in both orders, the options window's three pages, its
# reminder page filled in, and the reminder pop-up. They are kept as artefacts to be looked at;
# the checks here are only that each window came up and was painted. Whether each caption fits
# its control is checked by the widget tests (CaptionsFitTest), under the same locales and
# scales.
#
# E2E_SHOT_CASES picks the cases ("LOCALE:SCALE ..."); by default all six.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

CASES=${E2E_SHOT_CASES:-C.UTF-8:1 en_US.UTF-8:1 de_DE.UTF-8:1 C.UTF-8:2 en_US.UTF-8:2 de_DE.UTF-8:2}

e2e_setup

# Carol's card has a birthday reminder ticked; Carl's has none.
seed_two_contacts

SCALE=1
# A window wider than the screen (the browser at scale 2) is moved by the window manager a moment
# after it shows; a click aimed before that lands elsewhere.
window_settled() {
    local before after
    before=$(geometry_of "$1") || return 1
    sleep 0.3
    after=$(geometry_of "$1") || return 1
    E2E_SEEN="window $1 moved from $before to $after"
    [ "$before" = "$after" ]
}

# click_at WINDOW X Y: a left click at a place inside the window, given at scale factor 1.
click_at() {
    local x y w h
    wait_for 5 "window $1 to stay where it is" window_settled "$1"
    read -r x y w h < <(geometry_of "$1") || fail "expected window $1 to exist"
    xdotool mousemove "$((x + $2 * SCALE))" "$((y + $3 * SCALE))" click 1
}

# shot NAME WINDOW: the window and a margin around it, once it is painted: the first frame
# can come a moment after the window is mapped, and a window never painted stays black like
# the empty screen instead of showing the light faces of Qt's widgets.
shot() {
    local file=$E2E_ARTIFACTS/$E2E_NAME-$CASE_TAG-$1.png
    window_painted() {
        local x y w h left top mean
        read -r x y w h < <(geometry_of "$2") || return 1
        left=$((x < 8 ? 0 : x - 8))
        top=$((y < 8 ? 0 : y - 8))
        timeout 10 import -window root -crop "$((w + 16))x$((h + 16))+$left+$top" +repage "$1" ||
            return 1
        mean=$(convert "$1" -crop "${w}x$h+$((x - left))+$((y - top))" -colorspace Gray \
            -format '%[fx:mean]' info:) || return 1
        E2E_SEEN="mean brightness $mean"
        awk -v m="$mean" 'BEGIN { exit !(m > 0.6) }'
    }
    wait_for 5 "the window for $CASE_TAG-$1 to be painted" window_painted "$file" "$2"
}

shoot_case() {
    start_program
    shot card-shrunk "$E2E_CARD"

    # Carol's card, found by her first letters, opened for changes and expanded.
    click_in_card $((NAME_BOX_X * SCALE)) $((NAME_BOX_Y * SCALE))
    type_slowly "Carol"
    expect_focused_box "Carol Jones" "the name box after typing \"Carol\""
    press F7 F11
    wait_for 5 "the card to expand after F11" card_is_expanded
    shot card-expanded "$E2E_CARD"

    press F3
    wait_for 10 "the browser" find_box "Quillory"
    local browser=$E2E_BOX
    shot browser "$browser"
    click_at "$browser" 110 180 # the sort box's text
    press Down
    sleep 0.5
    shot browser-descending "$browser"
    # Its close picture, at the right edge (at scale 2 the browser is narrowed to the screen).
    local bx by bw bh
    read -r bx by bw bh < <(geometry_of "$browser")
    xdotool mousemove "$((bx + bw - 28 * SCALE))" "$((by + 178 * SCALE))" click 1
    wait_for 5 "the browser to close" window_gone "$browser" "$E2E_PID"

    click_in_card $((NAME_BOX_X * SCALE)) $((NAME_BOX_Y * SCALE))
    press F2
    wait_for 10 "the options window" find_box "Quillory Options"
    local options=$E2E_BOX
    shot options-reminder "$options"
    click_at "$options" 150 17 # the Appearance/Options tab
    shot options-appearance "$options"
    click_at "$options" 262 17 # the About tab
    shot options-about "$options"
    click_at "$options" 40 17 # back to the reminder page

    local hour minute half_day
    read -r hour minute half_day < <(LC_ALL=C date '+%I %M %p')
    click_at "$options" 66 56 # Enabled
    click_at "$options" 17 110
    type_text "$hour"
    click_at "$options" 61 110
    type_text "$minute"
    click_at "$options" 104 110
    type_text "$half_day"
    click_at "$options" 128 140 # Audible Notification
    click_at "$options" 210 103
    type_text "Water the plants"
    shot options-reminder-filled "$options"
    # Left unsaved: a reminder saved here would fire while this modal window keeps the pop-up
    # from input.
    click_at "$options" 278 181 # the close picture
    answer_box "Save" Escape
    wait_for 5 "the options window to close" window_gone "$options" "$E2E_PID"

    # The pop-up of a reminder for this minute (the program writes AM and PM in English),
    # written to the settings as a save would; the program reads them at each tick.
    wait_for 10 "a time early in a minute" early_in_the_minute
    set_reminder "$(setting SysInfo LastDateChk)" "$(LC_ALL=C date '+%I:%M %p')"
    wait_for 10 "the reminder pop-up" find_box "Quillory Reminder"
    local popup=$E2E_BOX
    shot popup "$popup"
    click_at "$popup" 201 123 # its close picture
    wait_for 5 "the pop-up to close" window_gone "$popup" "$E2E_PID"
    stop_program
}

for case in $CASES; do
    export LC_ALL=${case%%:*} LANG=${case%%:*}
    SCALE=${case##*:}
    export QT_SCALE_FACTOR=$SCALE
    CASE_TAG=${LC_ALL%%.*}-x$SCALE
    shoot_case
done
unset QT_SCALE_FACTOR
echo "E2E window screenshots: ok ($(find "$E2E_ARTIFACTS" -name "$E2E_NAME-*.png" | wc -l) in $E2E_ARTIFACTS)"
