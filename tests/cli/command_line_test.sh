#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command-line modes work on the book with no display at all: help and version, an import
# that prints one summary line, a refused file that changes nothing and says why on stderr with
# a non-zero status, exports in both vCard versions, arguments that make no sense.
set -euo pipefail
program=$(realpath "$1")
source_dir=$(realpath "$2")
fixtures=$source_dir/tests/transfer/fixtures

work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program/system"
cp "$program" "$work/program/quillory"
book=$work/program/system/phonedata.mdb
sqlite3 "$book" <"$source_dir/resources/schema.sql" >/dev/null

fail() {
    echo "FAIL: $*" >&2
    echo "  stdout: $(cat "$work/out")" >&2
    echo "  stderr: $(cat "$work/err")" >&2
    exit 1
}

# run ARGS...: the program with no display to talk to; its status in $status.
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 \
        "$work/program/quillory" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
}

# expect STATUS STDOUT STDERR: exact texts; stderr may be given as a pattern ending in *.
expect() {
    [ "$status" -eq "$1" ] || fail "quillory ${args[*]}: expected status $1, saw $status"
    [ "$(cat "$work/out")" = "$2" ] || fail "quillory ${args[*]}: expected stdout \"$2\""
    # shellcheck disable=SC2053  # the expected stderr may be a pattern
    [[ "$(cat "$work/err")" == $3 ]] || fail "quillory ${args[*]}: expected stderr \"$3\""
}

count() { sqlite3 "$book" 'SELECT count(*) FROM pdata'; }

args=(--version)
run "${args[@]}"
expect 0 "$(sed -n 's/^project(Quillory VERSION \([0-9.]*\).*/Quillory \1/p' "$source_dir/CMakeLists.txt")" ""

args=(--help)
run "${args[@]}"
[ "$status" -eq 0 ] && grep -q -- '--import FILE' "$work/out" && grep -qF "$book" "$work/out" ||
    fail "--help: expected the options and the book's place"

args=(--import "$fixtures/phone-2.1.vcf")
run "${args[@]}"
expect 0 "Imported 2 contacts, 1 card without a name (line 23)" ""
[ "$(sqlite3 "$book" "SELECT name, mphone, rmdate FROM pdata ORDER BY id LIMIT 1")" = \
    "Zoë Ångström|+46 70 123 45 67|0" ] || fail "expected the first contact in the book"

run "${args[@]}"
expect 0 "Imported 0 contacts, skipped 2 already in the book, 1 card without a name (line 23)" ""

args=(--import "$fixtures/phone-2.1.vcf" --replace)
run "${args[@]}"
expect 0 "Imported 0 contacts, replaced 2 already in the book, 1 card without a name (line 23)" ""

args=(--import "$fixtures/mail-program.csv")
run "${args[@]}"
expect 0 "Imported 2 contacts, 1 row without a name (line 5), 2 values with no column not imported (Company)" ""

# A file that breaks off half-way adds nothing, and the error names its line.
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Whole\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Cut off\r\n' >"$work/cut.vcf"
args=(--import "$work/cut.vcf")
run "${args[@]}"
expect 1 "" "quillory: cannot import $work/cut.vcf: line 5: the card that begins here has no END:VCARD"
[ "$(count)" = 4 ] || fail "expected the book unchanged after a refused file, saw $(count) contacts"

args=(--import "$work/missing.vcf")
run "${args[@]}"
expect 1 "" "quillory: cannot import $work/missing.vcf: cannot read*"

args=(--export "$work/book.vcf")
run "${args[@]}"
expect 0 "Exported 4 contacts to $work/book.vcf (vCard 4.0)" ""
[ "$(head -n 2 "$work/book.vcf")" = $'BEGIN:VCARD\r\nVERSION:4.0\r' ] || fail "expected vCard 4.0"

args=(--export "$work/book3.vcf" --vcard-version 3.0)
run "${args[@]}"
expect 0 "Exported 4 contacts to $work/book3.vcf (vCard 3.0)" ""
[ "$(grep -c '^VERSION:3.0' "$work/book3.vcf")" = 4 ] || fail "expected four vCard 3.0 cards"

# Files as phones and mail programs write them: lines no reader can take skipped and named, a
# name whose iPhone line ends once left a line break on it found in the book the second time,
# vCard 2.1 text in no named charset read as Windows-1252 and said so.
args=(--import "$fixtures/damaged-lines.vcf")
run "${args[@]}"
expect 0 "Imported 2 contacts, skipped 2 lines that are no vCard property (lines 6, 12)" ""
args=(--import "$fixtures/iphone-crcrlf.vcf")
run "${args[@]}"
expect 0 "Imported 1 contact, 2 values with no column not imported (ORG, X-ABADR)" ""
run "${args[@]}"
expect 0 "Imported 0 contacts, skipped 1 already in the book, 2 values with no column not imported (ORG, X-ABADR)" ""
args=(--import "$fixtures/mail-2.1-no-charset.vcf")
run "${args[@]}"
expect 0 "Imported 1 contact, 4 values not in UTF-8 read as Windows-1252 (lines 3, 4, 6, 7)" ""
[ "$(sqlite3 "$book" "SELECT name FROM pdata WHERE street = 'Straße 7'")" = "José Iksiñski" ] ||
    fail "expected the Windows-1252 card in the book"

for bad in "--export $work/book.txt" "--export $work/book.vcf --vcard-version 2.1"; do
    read -ra args <<<"$bad"
    run "${args[@]}"
    expect 1 "" "quillory: *"
done
# Arguments that make no sense, and any argument that is no command at all (a file given
# alone, an unknown option, Qt's own options), say what was wrong and give the usage, with no
# window and no display.
for bad in "--import" "--import a.vcf --export b.vcf" "--export b.csv --replace" \
    "--import a.vcf --bogus" "--bogus" "contacts.vcf" "-platform offscreen" "-"; do
    read -ra args <<<"$bad"
    run "${args[@]}"
    expect 2 "" "quillory: *Usage: quillory [[]OPTION[]]*--version*"
done
args=("")
run "${args[@]}"
expect 2 "" "quillory: *Usage: quillory*"
echo "command line: ok"
