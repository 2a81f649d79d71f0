#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line's exports and imports where the file system works against them: a full disk
# keeps the old export and says so, a link is followed to the file it names (which keeps its
# owner and mode) and a pipe behind one stays a pipe, a new export follows the umask, and an
# import of a file that is too large or of a pipe that never ends stops with a clear message.
set -euo pipefail
program=$(realpath "$1")
source_dir=$(realpath "$2")

work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-hostile.XXXXXX")
mounted=""
feeder=""
cleanup() {
    [ -z "$feeder" ] || kill "$feeder" 2>/dev/null || true
    [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/program/system"
cp "$program" "$work/program/quillory"
book=$work/program/system/phonedata.mdb
sqlite3 "$book" <"$source_dir/resources/schema.sql" >/dev/null
sqlite3 "$book" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
    INSERT INTO pdata (name, phone, email, notes, rmdate, shbday)
    SELECT printf('Contact %04d', i), '555-0100', 'someone@example.org',
           'a note that takes up some room in every card', '0', '' FROM n"

fail() {
    echo "FAIL: $*" >&2
    echo "  stdout: $(cat "$work/out" 2>/dev/null)" >&2
    echo "  stderr: $(cat "$work/err" 2>/dev/null)" >&2
    exit 1
}

# run ARGS...: the program with no display, its memory bounded so that input without end cannot
# take the machine's; its status in $status.
run() {
    status=0
    (ulimit -v 4000000 && exec timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        LC_ALL=C.UTF-8 "$work/program/quillory" "$@") >"$work/out" 2>"$work/err" </dev/null ||
        status=$?
}

# expect STATUS STDERR: the status and the whole of stderr.
expect() {
    [ "$status" -eq "$1" ] || fail "expected status $1, saw $status"
    [ "$(cat "$work/err")" = "$2" ] || fail "expected stderr \"$2\""
}

identity() { stat -c '%F %a %U:%G %s' "$1"; sha256sum <"$1"; }

# A full disk: a small file system of its own, with last week's export on it.
disk=$work/disk
mkdir "$disk"
if mount -t tmpfs -o size=64k tmpfs "$disk" 2>"$work/err"; then
    mounted=$disk
    for name in good.vcf good.csv; do
        printf 'last week'"'"'s export\r\n' >"$disk/$name"
        chmod 640 "$disk/$name"
        before=$(identity "$disk/$name")
        run --export "$disk/$name"
        expect 1 "quillory: cannot export: cannot write $disk/$name: the disk is full"
        [ ! -s "$work/out" ] || fail "$name: expected no summary for an export that failed"
        [ "$(identity "$disk/$name")" = "$before" ] || fail "$name: expected the old export kept"
    done
    [ "$(find "$disk" -mindepth 1 | sort | tr '\n' ' ')" = "$disk/good.csv $disk/good.vcf " ] ||
        fail "expected nothing left behind on the full disk: $(ls -A "$disk")"
    umount "$disk"
    mounted=""
else
    echo "full disk: skipped, this user may not mount a small file system ($(cat "$work/err"))"
fi

# A link to a regular file: the file is replaced and keeps its owner and mode; the link stays.
printf 'old\r\n' >"$work/target.vcf"
chown nobody:nogroup "$work/target.vcf" 2>/dev/null || true
chmod 604 "$work/target.vcf"
owner=$(stat -c '%U:%G' "$work/target.vcf")
ln -s target.vcf "$work/link.vcf"
run --export "$work/link.vcf"
expect 0 ""
[ -L "$work/link.vcf" ] || fail "expected the link kept"
[ "$(stat -c '%F %a %U:%G' "$work/target.vcf")" = "regular file 604 $owner" ] ||
    fail "expected the file the link names kept its mode and owner: $(stat -c '%F %a %U:%G' "$work/target.vcf")"
[ "$(grep -c '^BEGIN:VCARD' "$work/target.vcf")" = 1000 ] || fail "expected the export in the file"

# A link to a pipe: written into while a program reads it, refused at once when none does; the
# pipe stays a pipe.
mkfifo "$work/pipe"
ln -s pipe "$work/pipe.csv"
timeout 120 cat "$work/pipe" >"$work/from-pipe.csv" &
reader=$!
run --export "$work/pipe.csv"
wait "$reader" || fail "expected the pipe's reader to end"
expect 0 ""
[ "$(wc -l <"$work/from-pipe.csv")" = 1001 ] || fail "expected the export through the pipe"
run --export "$work/pipe.csv"
expect 1 "quillory: cannot export: cannot write $work/pipe.csv: no program is reading from it"
# A reader that stops half-way ends the export with a message, not the program with a signal.
ln -s pipe "$work/pipe.vcf"
timeout 120 head -c 100 "$work/pipe" >/dev/null &
reader=$!
run --export "$work/pipe.vcf"
wait "$reader" || fail "expected the pipe's reader to end"
expect 1 "quillory: cannot export: cannot write $work/pipe.vcf: the program reading from it stopped"
[ -p "$work/pipe" ] && [ -L "$work/pipe.csv" ] && [ -L "$work/pipe.vcf" ] ||
    fail "expected the pipe and its links kept"

# A new export follows the umask.
for mask in 022 077; do
    (umask "$mask" && run --export "$work/new-$mask.csv" && expect 0 "")
    expected=$(printf '%o' $((0666 & ~0$mask)))
    [ "$(stat -c %a "$work/new-$mask.csv")" = "$expected" ] ||
        fail "umask $mask: expected mode $expected, saw $(stat -c %a "$work/new-$mask.csv")"
done

# A file too large to import is refused before it is read; a pipe that never ends is read no
# further than that.
truncate -s 300M "$work/huge.vcf"
run --import "$work/huge.vcf"
expect 1 "quillory: cannot import $work/huge.vcf: the file is 300 MB, more than the 256 MB this program imports from one file"
mkfifo "$work/endless"
(yes 'NOTE:again and again' >"$work/endless" 2>/dev/null || true) &
feeder=$!
run --import "$work/endless"
expect 1 "quillory: cannot import $work/endless: reading stopped after 256 MB, the most this program imports from one file: the input is larger, or never ends"
kill "$feeder" 2>/dev/null || true
feeder=""
[ "$(sqlite3 "$book" 'SELECT count(*) FROM pdata')" = 1000 ] || fail "expected the book unchanged"
echo "hostile files: ok"
