#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A program folder its user may write, like the build's own, keeps the book, the settings and
# the lock beside the program and makes nothing in the user's data folder.
set -euo pipefail
program=$1
scratch=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

folder=$scratch/program
cp -a "$(dirname "$program")" "$folder"
rm -f "$folder/system/psetting.ini" "$folder"/system/*.lock
export HOME=$scratch/home XDG_DATA_HOME=$scratch/data QT_QPA_PLATFORM=offscreen
mkdir "$HOME" "$XDG_DATA_HOME"

"$folder/quillory" >"$scratch/quillory.log" 2>&1 &
pid=$!
# The start writes the day it ran into the settings; the lock is held while the program runs.
for _ in $(seq 100); do
    [ -s "$folder/system/psetting.ini" ] && [ -e "$folder/system/quillory.lock" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$scratch/quillory.log")"
    sleep 0.1
done
[ -s "$folder/system/psetting.ini" ] || fail "expected the settings beside the program"
[ -e "$folder/system/quillory.lock" ] || fail "expected the lock beside the program"
kill -TERM "$pid"
wait "$pid" || fail "the program did not end cleanly"
pid=""
for data in "$XDG_DATA_HOME/quillory" "$HOME/.local/share/quillory"; do
    [ ! -e "$data" ] || fail "expected no data folder $data for a program that keeps its own"
done
echo "portable folder: ok"
