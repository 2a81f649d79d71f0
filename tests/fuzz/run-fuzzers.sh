#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of a sanitizer build (clang) for a bounded time, two at a time, each
# from a scratch copy of its seed corpus with its stored regressions and its dictionary.
# Fails when a target finds a crash, a sanitizer report, a broken property or an input that
# runs longer than 1 s; the input is kept in BUILD/fuzz-findings/ (see README.md).
#   bash tests/fuzz/run-fuzzers.sh BUILD [SECONDS_EACH]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
findings=$build/fuzz-findings
rm -rf "$build/fuzz-work" "$findings"
mkdir -p "$build/fuzz-work" "$findings"

run_one() {
    local name=$1 seconds=$2 here=$3 build=$4 findings=$5
    local work=$build/fuzz-work/$name log=$build/fuzz-work/$name.log
    local inputs=("$work" "$here/corpus/$name")
    [ -d "$here/regressions/$name" ] && inputs+=("$here/regressions/$name")
    mkdir -p "$work"
    if "$build/tests/fuzz/fuzz-$name" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
        -dict="$here/dict/$name.dict" -artifact_prefix="$findings/$name-" -print_final_stats=1 \
        "${inputs[@]}" >"$log" 2>&1; then
        echo "fuzz-$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" || echo done), no finding"
    else
        echo "fuzz-$name FAILED; the end of its log ($log):"
        tail -n 40 "$log"
        return 1
    fi
}
export -f run_one

names=()
for target in "$build"/tests/fuzz/fuzz-*; do
    [ -f "$target" ] && [ -x "$target" ] && names+=("${target##*/fuzz-}")
done
[ ${#names[@]} -gt 0 ] || { echo "no fuzz targets in $build/tests/fuzz" >&2; exit 1; }

status=0
printf '%s\n' "${names[@]}" |
    xargs -P 2 -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$here" "$build" "$findings" || status=1
if [ $status -ne 0 ]; then
    echo "Fuzzing found a fault; the inputs are in $findings:" >&2
    ls "$findings" >&2
fi
exit $status
