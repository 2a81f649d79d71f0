#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page and --help list the same options, so neither falls behind the other.
set -euo pipefail
program=$1
manual=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$program" --help >"$scratch/help" \
    </dev/null
grep -oE -- '--[a-z][a-z-]*' "$scratch/help" | sort -u >"$scratch/help-options"
# The page writes each dash of an option as \-.
sed 's/\\-/-/g' "$manual" | grep -oE -- '--[a-z][a-z-]*' | sort -u >"$scratch/manual-options"
if ! diff -u "$scratch/help-options" "$scratch/manual-options" >"$scratch/difference"; then
    echo "FAIL: --help (-) and the manual page (+) list different options:" >&2
    cat "$scratch/difference" >&2
    exit 1
fi
[ -s "$scratch/help-options" ] || { echo "FAIL: --help lists no option" >&2; exit 1; }
echo "manual page and --help: $(wc -l <"$scratch/help-options") options each"
