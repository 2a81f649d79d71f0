# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests. Each test runs the built program from a copy of its program
# folder with a fresh, empty contact book, on its own Xvfb display with openbox as window manager
# and a trayer tray, and drives it with real X input as a person would.
#
# A test script starts with
#     source "$(dirname "$0")/lib.sh" "$@"
# and is run as: bash SCRIPT PROGRAM SOURCE_DIR ARTIFACTS_DIR
# where PROGRAM is the built quillory (its program folder is beside it), SOURCE_DIR the project's
# source tree (for the book's schema) and ARTIFACTS_DIR where the screenshots are kept.
#
# Set E2E_KEEP=1 to keep the scratch folder (program copy, logs) of a failed run.

# Variables this file sets (the card's place, the last screenshot, the menu) are read by the
# test scripts.
# shellcheck disable=SC2034

set -euo pipefail

# A hung test has to end while its clean-up can still run, before CTest's own limit kills the
# shell and leaves Xvfb, trayer and the program behind. timeout signals the whole process group,
# so everything the test started is told to stop even if the trap below cannot run.
if [ -z "${E2E_BOUNDED:-}" ]; then
    export E2E_BOUNDED=1
    exec timeout --kill-after=5 "${E2E_TIME_LIMIT:-50}" bash "$0" "$@"
fi

E2E_NAME=$(basename "$0" .sh)

if [ $# -ne 3 ]; then
    echo "usage: bash $0 PROGRAM SOURCE_DIR ARTIFACTS_DIR" >&2
    exit 2
fi
E2E_PROGRAM=$(realpath "$1")
E2E_SOURCE=$(realpath "$2")
mkdir -p "$3"
E2E_ARTIFACTS=$(realpath "$3")

# The screen the card's home corner is checked against.
E2E_SCREEN_W=1366
E2E_SCREEN_H=768

# Where the boxes are inside the card, shrunk or expanded (the card keeps them in place).
NAME_BOX_X=104
NAME_BOX_Y=23
PHONE_BOX_X=104
PHONE_BOX_Y=41

E2E_PIDS=()  # every process this test started, in start order
E2E_PID=""   # the program under test
E2E_CARD=""  # its card window
E2E_BOX=""   # the message box found last
E2E_SEEN=""  # what the last check saw, for the FAIL line
E2E_WORK=""

# ---------------------------------------------------------------------------------------------
# Reporting, waiting, clean-up

fail() {
    echo "FAIL: $E2E_NAME: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        timeout 5 import -window root "$E2E_ARTIFACTS/$E2E_NAME-FAILED.png" 2>/dev/null &&
            echo "  screen at the failure: $E2E_ARTIFACTS/$E2E_NAME-FAILED.png" >&2
    fi
    if [ -s "${E2E_WORK:-/nonexistent}/quillory.log" ]; then
        echo "  last lines the program wrote:" >&2
        tail -n 15 "$E2E_WORK/quillory.log" | sed 's/^/    /' >&2
    fi
    exit 1
}

# wait_for SECONDS WHAT COMMAND...: runs COMMAND until it succeeds. When the time is up the test
# fails, naming WHAT and what the last check saw. The time only bounds the wait.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    E2E_SEEN=""
    until "$@"; do
        ((SECONDS < deadline)) ||
            fail "expected $what within ${seconds}s${E2E_SEEN:+; saw: $E2E_SEEN}"
        sleep 0.1
    done
}

# The same without failing: says whether COMMAND succeeded in time.
succeeds_within() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

track() { E2E_PIDS+=("$1"); }

process_gone() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 0
    [ -z "$state" ] || [ "$state" = Z ]
}

e2e_cleanup() {
    local status=$?
    set +e
    trap - TERM INT HUP
    local i pid
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${E2E_PIDS[i]}
        process_gone "$pid" || kill -TERM "$pid" 2>/dev/null
    done
    for pid in "${E2E_PIDS[@]}"; do
        succeeds_within 3 process_gone "$pid" || kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    if [ -n "$E2E_WORK" ]; then
        if [ "$status" -ne 0 ] && [ -n "${E2E_KEEP:-}" ]; then
            echo "  kept the scratch folder: $E2E_WORK" >&2
        else
            rm -rf "$E2E_WORK"
        fi
    fi
    exit "$status"
}
trap e2e_cleanup EXIT
trap 'fail "stopped by a signal: the test ran out of time or was interrupted"' TERM INT HUP

# ---------------------------------------------------------------------------------------------
# Set-up: tools, environment, the display, the tray, the program folder

for tool in Xvfb openbox xprop trayer xdotool xclip import convert sqlite3 timeout realpath; do
    command -v "$tool" >/dev/null ||
        fail "expected the tool '$tool' (Debian packages: xvfb openbox x11-utils trayer xdotool xclip imagemagick sqlite3)"
done
[ -x "$E2E_PROGRAM" ] || fail "expected the built program at $E2E_PROGRAM"
[ -f "$E2E_SOURCE/resources/schema.sql" ] || fail "expected the book's schema at $E2E_SOURCE/resources/schema.sql"

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillory-e2e.XXXXXX")
rm -f "$E2E_ARTIFACTS/$E2E_NAME"-*.png

# The same locale, platform and scale wherever the tests run: the book's day keys follow the
# locale's date pattern, and the card's pixel places follow the screen's dots per inch. The tests
# whose results depend on the locale also run under others, named in E2E_LOCALE.
export LC_ALL=${E2E_LOCALE:-C.UTF-8} LANG=${E2E_LOCALE:-C.UTF-8}
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR \
    QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI \
    SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$E2E_WORK/runtime XDG_CONFIG_HOME=$E2E_WORK/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$XDG_CONFIG_HOME"

# A display of our own on the first free number: Xvfb picks it and writes it to the file once it
# accepts clients. Without -noreset the server resets whenever its last client leaves (as the
# check below does) and refuses the next one for a moment.
start_display() {
    local number_file=$E2E_WORK/display
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" -dpi 96 -nolisten tcp -noreset \
        3>"$number_file" >"$E2E_WORK/xvfb.log" 2>&1 </dev/null &
    track $!
    wait_for 15 "Xvfb to report its display number" grep -qx '[0-9]\+' "$number_file"
    DISPLAY=":$(cat "$number_file")"
    export DISPLAY
    wait_for 10 "the display $DISPLAY to answer" xdotool getdisplaygeometry >/dev/null
}

# A real window manager, as on a desktop: it frames, places, stacks and focuses the windows and
# closes them on Alt+F4. Its own settings are the package's defaults.
start_window_manager() {
    openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 </dev/null &
    track $!
    wait_for 10 "openbox to manage the display" window_manager_running
}

# Openbox announces itself before it has grabbed its keys (Alt+F4 among them); it takes over
# the windows already on the screen (the tray's panel) last of all.
window_manager_running() {
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 'window id'
}

# The tray host comes before the program: the program looks for a tray as it starts.
start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 \
        >"$E2E_WORK/trayer.log" 2>&1 </dev/null &
    track $!
    wait_for 10 "the trayer panel on the screen" find_tray_panel
}

E2E_PANEL=""
find_tray_panel() {
    local w
    for w in $(xdotool search --onlyvisible --class trayer 2>/dev/null); do
        if [ "$(xdotool getwindowname "$w" 2>/dev/null)" = panel ]; then
            E2E_PANEL=$w
            return 0
        fi
    done
    return 1
}

# A copy of the build's program folder, so the program keeps its book, settings and lock there
# and not in the build. The book is a fresh empty one made from the schema, and the settings
# file is left out too: a developer's own settings (start hidden, keep on top) would change what
# the tests see.
make_program_folder() {
    local source_folder
    source_folder=$(dirname "$E2E_PROGRAM")
    E2E_FOLDER=$E2E_WORK/program
    cp -a "$source_folder" "$E2E_FOLDER"
    rm -f "$E2E_FOLDER"/system/phonedata.mdb* "$E2E_FOLDER/system/psetting.ini" \
        "$E2E_FOLDER"/system/*.lock
    mkdir -p "$E2E_FOLDER/system"
    E2E_BOOK=$E2E_FOLDER/system/phonedata.mdb
    sqlite3 "$E2E_BOOK" <"$E2E_SOURCE/resources/schema.sql" >/dev/null
    [ "$(sqlite3 "$E2E_BOOK" 'SELECT count(*) FROM pdata')" = 0 ] ||
        fail "expected a fresh empty book at $E2E_BOOK"
    for file in quillory help.html wav/rmdmsg.wav modules/libquillory_sound.so \
        modules/libquillory_sync.so; do
        [ -e "$E2E_FOLDER/$file" ] || fail "expected $file in the build's program folder $source_folder"
    done
}

# Display, tray, window manager and program folder: what every test needs before it starts
# the program.
e2e_setup() {
    start_display
    # The panel first: a panel mapped while openbox is still starting up is at times left
    # unmapped, where openbox takes over one already on the screen.
    start_tray
    start_window_manager
    make_program_folder
}

# ---------------------------------------------------------------------------------------------
# The program and its windows

# Starts the program from the copied folder and waits for its card and its tray icon.
start_program() {
    "$E2E_FOLDER/quillory" >>"$E2E_WORK/quillory.log" 2>&1 </dev/null &
    E2E_PID=$!
    track "$E2E_PID"
    E2E_CARD=""
    wait_for 15 "the card window of the program (pid $E2E_PID) on the screen" find_card
    wait_for 10 "the program's icon in the tray" find_tray_icon
}

# Starts another copy from the same folder; its pid goes to E2E_OTHER_PID.
start_second_copy() {
    "$E2E_FOLDER/quillory" >>"$E2E_WORK/quillory-second.log" 2>&1 </dev/null &
    E2E_OTHER_PID=$!
    track "$E2E_OTHER_PID"
}

# Ends the program the way the session does and checks it ended cleanly.
stop_program() {
    kill -TERM "$E2E_PID"
    wait_for 10 "the program (pid $E2E_PID) to end after SIGTERM" process_gone "$E2E_PID"
    local status=0
    wait "$E2E_PID" || status=$?
    [ "$status" -eq 0 ] || fail "expected exit status 0 after SIGTERM, saw $status"
}

# Prints "X Y WIDTH HEIGHT" of a window, on the screen.
geometry_of() {
    xdotool getwindowgeometry --shell "$1" 2>/dev/null | awk -F= '
        $1 == "X" { x = $2 } $1 == "Y" { y = $2 }
        $1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 }
        END { if (w == "") exit 1; print x, y, w, h }'
}

# The visible windows of a process, one id a line.
visible_windows_of() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null || true
}

is_visible() {
    visible_windows_of "${2:-$E2E_PID}" | grep -qx "$1"
}

# The card is the program's window named Quillory that shows as it starts; its tray icon is
# tiny, and its menu, shown only later, is narrower. Its id stays the same while it is hidden
# and shown again.
find_card() {
    local w x y width height
    for w in $(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^Quillory$' 2>/dev/null); do
        read -r x y width height < <(geometry_of "$w") || continue
        if [ "$width" -ge 150 ] && [ "$height" -ge 60 ]; then
            E2E_CARD=$w
            return 0
        fi
    done
    E2E_SEEN="visible windows of the program: $(visible_windows_of "$E2E_PID" | tr '\n' ' ')"
    return 1
}

card_visible() {
    if is_visible "$E2E_CARD"; then
        E2E_SEEN="the card is visible"
        return 0
    fi
    E2E_SEEN="the card is hidden"
    return 1
}

card_hidden() { ! card_visible; }

# The whole card is about 388 px wide, the strip about 175.
card_is_expanded() {
    local x y width height
    read -r x y width height < <(geometry_of "$E2E_CARD") || return 1
    E2E_SEEN="the card ${width}x$height at $x,$y"
    [ "$width" -gt 300 ]
}

# The icon is the program's small window inside the tray's panel.
E2E_ICON_X=""
E2E_ICON_Y=""
find_tray_icon() {
    local px py pw ph w x y width height
    read -r px py pw ph < <(geometry_of "$E2E_PANEL") || return 1
    for w in $(visible_windows_of "$E2E_PID"); do
        read -r x y width height < <(geometry_of "$w") || continue
        if [ "$width" -le 48 ] && [ "$x" -ge "$px" ] && [ "$((x + width))" -le "$((px + pw))" ] &&
            [ "$y" -ge "$py" ] && [ "$((y + height))" -le "$((py + ph))" ]; then
            E2E_ICON_X=$((x + width / 2))
            E2E_ICON_Y=$((y + height / 2))
            return 0
        fi
    done
    E2E_SEEN="no window of the program inside the tray panel at $px,$py ${pw}x$ph"
    return 1
}

# The tray icon's menu: a window of the program that is neither the card nor the icon.
E2E_MENU=""
find_menu() {
    local w x y width height
    for w in $(visible_windows_of "$E2E_PID"); do
        [ "$w" = "$E2E_CARD" ] && continue
        read -r x y width height < <(geometry_of "$w") || continue
        if [ "$width" -gt 48 ] && [ "$height" -gt 48 ]; then
            E2E_MENU=$w
            return 0
        fi
    done
    E2E_SEEN="visible windows of the program: $(visible_windows_of "$E2E_PID" | tr '\n' ' ')"
    return 1
}

click_tray_icon() {
    local button=$1
    find_tray_icon || fail "expected the program's icon in the tray; $E2E_SEEN"
    xdotool mousemove "$E2E_ICON_X" "$E2E_ICON_Y" click "$button"
}

# A right click on the tray icon and its menu up (E2E_MENU). On a machine loaded by other tests
# the first click after a menu closed has now and then opened nothing; a second click is what a
# person would do, and the menu must come then.
open_tray_menu() {
    click_tray_icon 3
    succeeds_within 4 find_menu && return
    echo "note: no tray menu 4s after a right click; clicking again" >&2
    click_tray_icon 3
    wait_for 5 "the tray icon's menu" find_menu
}

card_geometry() {
    read -r CARD_X CARD_Y CARD_W CARD_H < <(geometry_of "$E2E_CARD") ||
        fail "expected the card window $E2E_CARD to exist"
}

# The card stands at X,Y.
card_at() {
    card_geometry
    E2E_SEEN="the card at $CARD_X,$CARD_Y"
    [ "$CARD_X" -eq "$1" ] && [ "$CARD_Y" -eq "$2" ]
}

# A brisk drag on the card's body (press, a short move, release at once) moves the card by just
# that much. CARD_X and CARD_Y are where it was before.
expect_brisk_drag_followed() {
    card_geometry
    local from_x=$CARD_X from_y=$CARD_Y
    xdotool mousemove "$((CARD_X + 90))" "$((CARD_Y + 62))" mousedown 1 \
        mousemove_relative -- -40 -30 mouseup 1
    wait_for 5 "the card to follow a brisk drag" card_at $((from_x - 40)) $((from_y - 30))
    CARD_X=$from_x
    CARD_Y=$from_y
}

focused_window_is() {
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null) || true
    E2E_SEEN="the keyboard focus on window $focused"
    [ "$focused" = "$1" ]
}

# Clicks a point inside the card, as a person's click gives it the keyboard focus.
click_in_card() {
    card_geometry
    xdotool mousemove "$((CARD_X + $1))" "$((CARD_Y + $2))" click 1
    wait_for 5 "the card to take the keyboard focus after a click" focused_window_is "$E2E_CARD"
}

click_name_box() { click_in_card "$NAME_BOX_X" "$NAME_BOX_Y"; }
click_phone_box() { click_in_card "$PHONE_BOX_X" "$PHONE_BOX_Y"; }

# Text that completes nothing (a new name in an empty book, a phone number) goes in quickly.
type_text() { xdotool type --delay 40 -- "$1"; }

# Keys that the name box completes go in at a person's pace. The box looks each key up and
# fills in the stored name; a key that comes while it is still doing so for the key before can
# land after the filled-in name instead of replacing its selected part, a fault of the lookup
# that typing faster would turn into tests failing by chance rather than checking the lookup.
type_slowly() { xdotool type --delay 150 -- "$1"; }
press() { xdotool key --delay 30 "$@"; }

# What the box with the caret holds, through the clipboard: select all, copy, read. Copying an
# empty box copies nothing, so the clipboard first holds a marker of our own: an empty box then
# reads as the marker, never as whatever was copied before.
NOTHING_COPIED="<nothing was copied>"
clipboard_holds() {
    [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}
clipboard_of_focused_box() {
    # xclip serves the marker until the program takes the clipboard over, then ends.
    printf '%s' "$NOTHING_COPIED" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
    track $!
    succeeds_within 3 clipboard_holds "$NOTHING_COPIED" || return 0
    press ctrl+a ctrl+c
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

# True once the box with the caret holds exactly TEXT. Copying again on each try also waits for
# the program to have taken the keys typed before.
focused_box_holds() {
    local text
    text=$(clipboard_of_focused_box)
    E2E_SEEN="\"$text\""
    [ "$text" = "$1" ]
}

expect_focused_box() {
    wait_for 5 "$2 to hold \"$1\"" focused_box_holds "$1"
}

# The program's message box titled TITLE (the card and its menu excluded). Titles are compared
# whole, as they are: xdotool's name search takes a pattern and ignores case.
find_box() {
    local title=$1 pid=${2:-$E2E_PID} w names="" x y width height
    for w in $(visible_windows_of "$pid"); do
        [ "$w" = "$E2E_CARD" ] && continue
        # The tray icon is a tiny window of the program named Quillory too.
        read -r x y width height < <(geometry_of "$w") || continue
        [ "$width" -lt 40 ] && [ "$height" -lt 40 ] && continue
        local name
        name=$(xdotool getwindowname "$w" 2>/dev/null) || continue
        if [ "$name" = "$title" ]; then
            E2E_BOX=$w
            return 0
        fi
        names+="\"$name\" "
    done
    E2E_SEEN="other visible windows of pid $pid: ${names:-none}"
    return 1
}

# window_gone WINDOW PID
window_gone() {
    E2E_SEEN="window $1 still visible"
    ! is_visible "$1" "$2"
}

# wait_box TITLE [PID]: waits for the message box and makes sure it has the keyboard focus.
wait_box() {
    local title=$1 pid=${2:-$E2E_PID}
    wait_for 10 "a message box titled \"$title\"" find_box "$title" "$pid"
    # A box takes the focus itself; should it not, the test gives it, as a person's click would.
    if ! succeeds_within 2 focused_window_is "$E2E_BOX"; then
        xdotool windowfocus "$E2E_BOX" 2>/dev/null || true
        wait_for 5 "the box \"$title\" to have the keyboard focus" focused_window_is "$E2E_BOX"
    fi
}

# answer_box TITLE KEY [PID]: waits for the box, presses KEY and waits for the box to close.
answer_box() {
    local title=$1 key=$2 pid=${3:-$E2E_PID}
    wait_box "$title" "$pid"
    press "$key"
    wait_for 10 "the box \"$title\" to close after $key" window_gone "$E2E_BOX" "$pid"
}

# Fails when a box titled TITLE is on the screen now.
expect_no_box() {
    if find_box "$1" "${2:-$E2E_PID}"; then
        fail "expected no box titled \"$1\", saw one"
    fi
}

# ---------------------------------------------------------------------------------------------
# The book and the screenshots

# Two contacts whose names begin alike, stored as the program stores them: the birthday as a
# date, the reminder flag as 0 or 1 and the birthday's month and day as the day key (in the
# form of the C and en_US locales).
seed_two_contacts() {
    book "INSERT INTO pdata (name, phone, wphone, email, city, bday, notes, rmdate, shbday) VALUES
        ('Carl Benson', '555-0111', '555-0112', 'carl@example.org', 'Leeds', '1980-03-04',
         'plays chess', '0', '03/04'),
        ('Carol Jones', '555-0100', '555-0101', 'carol@example.org', 'York', '1975-11-20',
         'call after six', '1', '11/20')"
}

# One contact as a line of every column but its id, to compare whole rows.
row_of() {
    book "SELECT name, phone, wphone, mphone, email, email2, street, city, state, zip, country,
                 icq, bday, notes, rmdate, shbday FROM pdata WHERE name = '$1'"
}

book() { sqlite3 -batch -noheader "$E2E_BOOK" "$1"; }

# expect_book SQL EXPECTED WHAT
expect_book() {
    local seen
    seen=$(book "$1")
    [ "$seen" = "$2" ] || fail "expected $3 to be \"$2\" in the book, saw \"$seen\" (query: $1)"
}

# snapshot NAME WINDOW: a screenshot of the window and a margin around it, kept as an artefact
# (its path in E2E_SHOT); the whole screen stays in the scratch folder for expect_painted.
snapshot() {
    local file=$E2E_ARTIFACTS/$E2E_NAME-$1.png x y w h
    timeout 10 import -window root "$E2E_WORK/screen.png" || fail "expected a screenshot for $1"
    read -r x y w h < <(geometry_of "$2") || fail "expected window $2 for the $1 screenshot"
    snapshot_crop "$file" $((x - 8)) $((y - 8)) $((w + 16)) $((h + 16))
    E2E_SHOT=$file
}

# snapshot_crop FILE X Y WIDTH HEIGHT: that part of the last screenshot.
snapshot_crop() {
    local file=$1 x=$2 y=$3 w=$4 h=$5
    ((x >= 0)) || x=0
    ((y >= 0)) || y=0
    convert "$E2E_WORK/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$file" ||
        fail "expected to crop the screenshot to $file"
}

# expect_painted WINDOW WHAT: in the last screenshot the window shows the light grey and white
# faces of Qt's widgets; a window that never painted stays black like the empty screen.
expect_painted() {
    local x y w h mean
    read -r x y w h < <(geometry_of "$1") || fail "expected window $1 ($2) to exist"
    snapshot_crop "$E2E_WORK/painted.png" "$x" "$y" "$w" "$h"
    mean=$(convert "$E2E_WORK/painted.png" -colorspace Gray -format '%[fx:mean]' info:)
    awk -v m="$mean" 'BEGIN { exit !(m > 0.6) }' ||
        fail "expected $2 to be painted (light), saw mean brightness $mean"
}

# expect_near WHAT SEEN EXPECTED TOLERANCE
expect_near() {
    local difference=$(($2 - $3))
    ((difference < 0)) && difference=$((-difference))
    ((difference <= $4)) || fail "expected $1 to be $3 (within $4), saw $2"
}

# ---------------------------------------------------------------------------------------------
# The settings file and the reminder

# setting SECTION KEY: a value of the program's settings file.
setting() {
    awk -F= -v section="[$1]" -v key="$2" '/^\[/ { inside = ($0 == section) }
        inside && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$E2E_FOLDER/system/psetting.ini"
}

# set_reminder DATE TIME: an enabled reminder shown as a pop-up, replacing the settings file at
# once as the program itself does.
set_reminder() {
    local file=$E2E_FOLDER/system/psetting.ini
    awk -v date="$1" -v time="$2" '
        /^\[/ { inside = ($0 == "[Reminder]") }
        inside && /^(Date|Time|Enabled|AudNotify|VisNotify|Note|rmdFlag)=/ { next }
        { print }
        $0 == "[Reminder]" { seen = 1; print_keys() }
        END { if (!seen) { print "[Reminder]"; print_keys() } }
        function print_keys() {
            print "Date=" date; print "Time=" time; print "Enabled=1"; print "AudNotify=0"
            print "VisNotify=1"; print "Note=Water the plants"; print "rmdFlag=0"
        }' "$file" >"$file.new" && mv "$file.new" "$file"
}

# Waits out the last seconds of a minute, so a reminder set for this minute fires (at the next
# tick of the program's one-second timer) before the minute turns.
early_in_the_minute() { [ "$(date +%S | sed 's/^0//')" -lt 55 ]; }
