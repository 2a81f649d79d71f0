#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Laying out the program folder, by building or by installing, never replaces an existing
# contact book or settings file.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Installing lays out a complete folder with an empty book.
cmake --install "$build" --prefix "$scratch" >/dev/null
folder=$scratch/quillory
for file in quillory help.html wav/rmdmsg.wav modules/libquillory_sound.so \
    modules/libquillory_sync.so modules/libquillory_print.so system/phonedata.mdb; do
    [ -s "$folder/$file" ] || fail "install did not lay out $file"
done
[ "$(sqlite3 "$folder/system/phonedata.mdb" 'SELECT count(*) FROM pdata')" = 0 ] || fail "book not empty"
columns=$(sqlite3 "$folder/system/phonedata.mdb" "SELECT group_concat(name, ',') FROM pragma_table_info('pdata')")
[ "$columns" = "id,name,phone,wphone,mphone,email,email2,street,city,state,zip,country,icq,bday,notes,rmdate,shbday" ] ||
    fail "unexpected columns: $columns"

# A second install keeps the user's contacts and settings.
sqlite3 "$folder/system/phonedata.mdb" "INSERT INTO pdata (name, phone) VALUES ('Keep Me', '555')"
printf '[SysInfo]\r\nOnTop=1\r\n' >"$folder/system/psetting.ini"
before=$(sha256sum "$folder/system/psetting.ini")
cmake --install "$build" --prefix "$scratch" >/dev/null
[ "$(sqlite3 "$folder/system/phonedata.mdb" "SELECT phone FROM pdata WHERE name = 'Keep Me'")" = 555 ] ||
    fail "install replaced the contact book"
[ "$(sha256sum "$folder/system/psetting.ini")" = "$before" ] || fail "install changed the settings file"

# Rebuilding the build's own program folder leaves its book as it was.
book=$build/program/system/phonedata.mdb
[ -f "$book" ] || fail "the build did not lay out $book"
identity() { stat -c '%i %Y %s' "$1"; sha256sum <"$1"; }
before=$(identity "$book")
cmake --build "$build" --target program_folder >/dev/null
[ "$(identity "$book")" = "$before" ] || fail "rebuilding replaced the contact book"
echo "program folder layout: ok"
