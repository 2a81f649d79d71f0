#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the card on the screen with a book of a million contacts, against a bare Qt
# Widgets window with one line edit, and against what the shrunk card shows, built alone on Qt
# Widgets: each started in turn RUNS times (11 by default) on a display of its own (Xvfb, with a
# session bus, a tray and openbox, as the desktop has them), timed from the start of the process
# to its first window painted. Prints every run and the medians and their ratios to the bare
# window.
#     bash bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail

build=$(realpath "${1:?usage: bash bench/startup.sh BUILD_DIR [RUNS]}")
runs=${2:-11}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$work/display" \
    >/dev/null 2>&1 </dev/null &
pids+=($!)
until grep -qx '[0-9]\+' "$work/display" 2>/dev/null; do sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
# A desktop session has its bus; without one Qt would try to start a bus at every start.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" >/dev/null 2>&1 &
pids+=($!)
trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
pids+=($!)
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 2

# The program folder: the build's, with the generated book of a million contacts.
folder=$work/program
cp -a "$build/program" "$folder"
rm -f "$folder"/system/phonedata.mdb* "$folder"/system/psetting.ini "$folder"/system/*.lock
cp "$("$build/bench/quillory_startup" --book)" "$folder/system/phonedata.mdb"

# Milliseconds, to a tenth, from the start of COMMAND to its end (it ends once its window is
# painted). Whole milliseconds would move the ratios by a few hundredths.
elapsed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    local tenths=$(((end - start) / 100000))
    echo "$((tenths / 10)).$((tenths % 10))"
}

card=()
look=()
bare=()
"$build/bench/quillory_startup" "$folder" >/dev/null 2>&1 # warm the caches once
"$build/bench/shrunk_card_look" >/dev/null 2>&1
"$build/bench/bare_window" >/dev/null 2>&1
for ((i = 0; i < runs; i++)); do
    # The run before ended without its clean-up; a program closed as usual leaves no lock.
    rm -f "$folder"/system/*.lock
    card+=("$(elapsed "$build/bench/quillory_startup" "$folder")")
    look+=("$(elapsed "$build/bench/shrunk_card_look")")
    bare+=("$(elapsed "$build/bench/bare_window")")
    echo "run $((i + 1)): card ${card[-1]} ms, shrunk card's look ${look[-1]} ms," \
        "bare window ${bare[-1]} ms"
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
card_median=$(median "${card[@]}")
look_median=$(median "${look[@]}")
bare_median=$(median "${bare[@]}")
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $bare_median }"; }
echo "median: card $card_median ms, shrunk card's look $look_median ms," \
    "bare window $bare_median ms"
echo "ratio to the bare window: card $(ratio "$card_median")," \
    "shrunk card's look $(ratio "$look_median")"
