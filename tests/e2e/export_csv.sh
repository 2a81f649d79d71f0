#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# F4 exports the book to a CSV file chosen in a save dialog: after the success box the file
# holds, byte for byte, a header and one line per contact, with quoted (and quote-doubled)
# text, the birthday as the locale's short date, CR LF line ends and UTF-8 without a BOM.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup

# A quote, a comma and non-ASCII letters are what a CSV writer gets wrong; an empty phone must
# still be written as an empty quoted value. Inserted in name order, so the order the book
# keeps and the order of the names agree.
book "INSERT INTO pdata (name, phone, wphone, mphone, email, email2, street, city, state, zip,
                         country, icq, bday, notes, rmdate, shbday) VALUES
    ('Bob \"Bobby\" Lee', '555-0100', '', '', '', '', '', '', '', '', '', '', '1980-03-04',
     'owes me lunch, twice', '0', '03 04'),
    ('Zoë Ångström', '', '', '', '', '', '', '', '', '', '', '', '1975-11-20',
     '', '0', '11 20')"
expect_book "SELECT count(*) FROM pdata" 2 "the number of seeded contacts"

EXPORT_DIR=$E2E_WORK/export
mkdir "$EXPORT_DIR"
OUT=$EXPORT_DIR/out.csv

start_program
click_name_box
press F4

# Qt's own save dialog (no desktop theme here), a window of the program.
wait_box "Export to"
DIALOG=$E2E_BOX
# The first frame can come a moment after the window is mapped, so the screenshot is taken
# again until the dialog shows Qt's light widget faces rather than the black of an empty screen.
dialog_painted() {
    local x y w h mean
    snapshot save-dialog "$DIALOG"
    read -r x y w h < <(geometry_of "$DIALOG") || return 1
    snapshot_crop "$E2E_WORK/painted.png" "$x" "$y" "$w" "$h"
    mean=$(convert "$E2E_WORK/painted.png" -colorspace Gray -format '%[fx:mean]' info:)
    # shellcheck disable=SC2034  # read by wait_for for its FAIL line
    E2E_SEEN="mean brightness $mean"
    awk -v m="$mean" 'BEGIN { exit !(m > 0.6) }'
}
wait_for 5 "the save dialog to be painted" dialog_painted

# The file-name field has the focus: replace whatever it offers with the full path.
press ctrl+a
type_text "$OUT"
expect_focused_box "$OUT" "the save dialog's file-name field"
press Return
wait_for 10 "the save dialog to close after Return" window_gone "$DIALOG" "$E2E_PID"

wait_box "Export Complete"
# The box's text cannot be read back here (Ctrl+C in it copies nothing on this platform), so
# what it says is kept as a screenshot; that it is the success box is told by its title.
snapshot export-complete "$E2E_BOX"
answer_box "Export Complete" Return

[ -f "$OUT" ] || fail "expected the exported file $OUT after the success box"

# The expected bytes: Bob first as the book keeps him, every text value quoted, the birthday
# bare as the locale's short date with a four-digit year, no BOM.
case $LC_ALL in
de_DE*) bob_born=04.03.1980 zoe_born=20.11.1975 ;;
en_US*) bob_born=3/4/1980 zoe_born=11/20/1975 ;;
*) bob_born=03/04/1980 zoe_born=11/20/1975 ;; # C and POSIX: numeric, MM/dd/yyyy
esac
EXPECTED=$E2E_WORK/expected.csv
printf '%s\r\n' \
    '"name","phone","wphone","mphone","email","email2","street","city","state","zip","country","icq","bday","notes"' \
    '"Bob ""Bobby"" Lee","555-0100","","","","","","","","","","",'"$bob_born"',"owes me lunch, twice"' \
    '"Zoë Ångström","","","","","","","","","","","",'"$zoe_born"',""' >"$EXPECTED"
cmp "$EXPECTED" "$OUT" >/dev/null || {
    echo "the exported file:" >&2
    od -c "$OUT" | sed 's/^/  /' >&2
    echo "expected bytes:" >&2
    od -c "$EXPECTED" | sed 's/^/  /' >&2
    fail "expected the exported file to match $EXPECTED byte for byte ($(cmp "$EXPECTED" "$OUT" 2>&1))"
}

# The export reads the book and does not change it.
expect_book "SELECT count(*) FROM pdata" 2 "the number of contacts after the export"

stop_program
echo "E2E export csv: ok"
