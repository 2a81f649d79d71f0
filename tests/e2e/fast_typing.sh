#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Names typed with no delay between keys, faster than each lookup: the box ends as the typed
# letters followed by the completion of exactly those letters, the completion selected, and the
# card shows that contact. Several names share their first letters.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup
book "INSERT INTO pdata (name, phone, bday, rmdate, shbday) VALUES
    ('Bartholomew Quince', '555-0201', '1990-01-02', '0', '01 02'),
    ('Bartok Lanek', '555-0202', '1990-01-02', '0', '01 02'),
    ('Barbara Lane', '555-0203', '1990-01-02', '0', '01 02'),
    ('Barney Cole', '555-0204', '1990-01-02', '0', '01 02')"
start_program

# What the box has selected, copied as it stands (the box keeps its selection).
selection_is() {
    printf '%s' "$NOTHING_COPIED" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
    track $!
    succeeds_within 3 clipboard_holds "$NOTHING_COPIED" || return 1
    press ctrl+c
    local seen
    seen=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) || true
    E2E_SEEN="selected \"$seen\""
    [ "$seen" = "$1" ]
}

click_name_box
for word in "bartok:Bartok Lanek" "barn:Barney Cole"; do
    typed=${word%%:*}
    name=${word#*:}
    for try in $(seq 15); do
        press ctrl+a Delete
        xdotool type --delay 0 -- "$typed"
        wait_for 5 "\"${name:${#typed}}\" selected after typing \"$typed\" at once (try $try)" \
            selection_is "${name:${#typed}}"
        expect_focused_box "$name" "the name box after typing \"$typed\" at once (try $try)"
    done
done

stop_program
echo "E2E fast typing: ok"
