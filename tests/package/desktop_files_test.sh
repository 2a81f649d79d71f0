#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installing puts the menu entry, the icons, the metainfo and the manual page under PREFIX/share,
# valid, and the menu entry starts the program where that install put it, whatever characters its
# path has.
set -euo pipefail
build=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# PREFIX and the Exec line its entry must hold: a plain path as it is; one with reserved
# characters quoted, with '"', '`', '$' and '\' escaped and '%' doubled inside the quotes, and
# then every backslash doubled by the string escapes of a desktop entry.
plain=$scratch/home/ann/.local
odd="$scratch/my \"apps\" \$HOME\`x\` 100%"
cases=(
    "$plain" "Exec=$plain/quillory/quillory"
    "$odd" "Exec=\"$scratch/my \\\\\"apps\\\\\" \\\\\$HOME\\\\\`x\\\\\` 100%%/quillory/quillory\""
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
    prefix=${cases[i]} expected=${cases[i + 1]}
    cmake --install "$build" --prefix "$prefix" >/dev/null || fail "install to '$prefix' failed"
    share=$prefix/share
    entry=$share/applications/quillory.desktop
    [ -x "$prefix/quillory/quillory" ] || fail "no program under '$prefix/quillory'"
    [ -f "$entry" ] || fail "no menu entry $entry"
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
    exec_line=$(grep '^Exec=' "$entry")
    [ "$exec_line" = "$expected" ] || fail "for '$prefix' expected the line $expected, saw $exec_line"
done

# The rest does not depend on the prefix.
grep -qx 'Icon=quillory' "$entry" || fail "the menu entry names another icon"
grep -qx 'GenericName=Contact Book' "$entry" || fail "the menu entry lacks its generic name"
grep -qx 'Categories=Office;ContactManagement;' "$entry" || fail "the menu entry's categories"
cmp -s "$share/icons/hicolor/scalable/apps/quillory.svg" "$source_dir/resources/icons/quillory.svg" ||
    fail "the scalable icon is not the program's own"
for size in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/quillory.png
    [ -f "$png" ] || fail "no ${size}x$size icon"
    seen=$(identify -format '%m %wx%h' "$png") || fail "$png is no picture"
    [ "$seen" = "PNG ${size}x$size" ] || fail "expected a PNG ${size}x$size at $png, saw $seen"
done
metainfo=$share/metainfo/io.github.quillory.Quillory.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" ||
    fail "appstreamcli rejects $metainfo: $(cat "$scratch/appstream.log")"
grep -q '<launchable type="desktop-id">quillory.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not name the menu entry"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo does not name the program's licence"
# The project has no home on the web yet: an address in the metainfo would be an invented one.
if grep -n 'https\?://' "$metainfo"; then
    fail "the metainfo points at a web address the project does not have"
fi
manual=$share/man/man1/quillory.1
[ -f "$manual" ] || fail "no manual page $manual"
groff -man -ww -z "$manual" 2>"$scratch/groff.log" && [ ! -s "$scratch/groff.log" ] ||
    fail "groff finds fault with the manual page: $(cat "$scratch/groff.log")"
echo "desktop files: ok"
