#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The checks of a book the user may read but not write (the tests named *ReadOnlyBook*). Root
# may write any file, so under root they run as the unprivileged user nobody; under any other
# user they run as that user.
set -euo pipefail
tests=$(realpath "$1")
filter='*ReadOnlyBook*'
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    if ! "${as_user[@]}" true 2>/dev/null; then
        echo "cannot run as nobody here, so the read-only checks are skipped"
        exit 77
    fi
    # nobody may not reach the build folder (a clone under /root, say): run a copy.
    if ! "${as_user[@]}" test -x "$tests"; then
        scratch=$(mktemp -d)
        trap 'rm -rf "$scratch"' EXIT
        chmod 755 "$scratch"
        cp "$tests" "$scratch/"
        tests=$scratch/$(basename "$tests")
    fi
fi
status=0
output=$(cd / && env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen \
    "${as_user[@]}" "$tests" --gtest_filter="$filter" 2>&1) || status=$?
echo "$output"
[ "$status" -eq 0 ] || exit "$status"
# Every check ran here: none skipped itself as if run by root, and there were some.
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
    echo "FAIL: checks were skipped" >&2
    exit 1
fi
grep -q '^\[  PASSED  \] [1-9]' <<<"$output" || { echo "FAIL: no checks ran" >&2; exit 1; }
