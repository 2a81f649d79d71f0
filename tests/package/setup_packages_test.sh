#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Once everything the set-up lists is installed, running it again installs nothing and never
# calls apt or sudo, so it works without the network. The tests run after the set-up, so here
# everything is installed.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Stand-ins that only note the call.
mkdir "$scratch/bin"
for tool in apt-get apt sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$scratch" >"$scratch/bin/$tool"
    chmod +x "$scratch/bin/$tool"
done
PATH=$scratch/bin:$PATH bash "$source_dir/setup.sh" deps >"$scratch/out" 2>&1 ||
    fail "the set-up failed: $(cat "$scratch/out")"
! grep -q Installing "$scratch/out" || fail "the set-up installs again: $(cat "$scratch/out")"
[ ! -s "$scratch/calls" ] || fail "the set-up called: $(cat "$scratch/calls")"
echo "set-up with everything installed: ok"
