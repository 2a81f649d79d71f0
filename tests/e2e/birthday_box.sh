#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Today's birthdays are announced at the program's first tick, in a box titled with today's day
# key in the locale's form, even when the book's day keys were saved under other locales: their
# separators here are ones that none of the locales the tests run under writes. Once answered,
# the day is marked done in the settings under the locale's short date.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

e2e_setup

# The day must not turn between the seeding and the check.
while [ "$(date +%H%M)" = 2359 ]; do sleep 1; done
# Born in a leap year, so today's month and day make a valid date whatever today is.
born=1980-$(date +%m-%d)
book "INSERT INTO pdata (name, bday, rmdate, shbday) VALUES
    ('Blank Key', '$born', '1', '$(date '+%m %d')'),
    ('Dash Key', '$born', '1', '$(date '+%m-%d')')"

case $LC_ALL in
de_DE*) title=$(date +%m.%d) day_text=$(date +%d.%m.%Y) ;;
en_US*) title=$(date +%m/%d) day_text=$(date +%-m/%-d/%Y) ;;
*) title=$(date +%m/%d) day_text=$(date +%m/%d/%Y) ;; # C and POSIX: numeric, MM/dd/yyyy
esac

start_program
wait_box "$title"
snapshot birthday-box "$E2E_BOX"
answer_box "$title" Return

SETTINGS=$E2E_FOLDER/system/psetting.ini
sys_info() {
    awk -F= -v key="$1" '/^\[/ { inside = ($0 == "[SysInfo]") } inside && $1 == key {
        sub(/^[^=]*=/, ""); print; exit }' "$SETTINGS" 2>/dev/null
}
[ "$(sys_info DateChk)" = 1 ] || fail "expected DateChk=1 after the box, saw \"$(sys_info DateChk)\""
[ "$(sys_info LastDateChk)" = "$day_text" ] ||
    fail "expected LastDateChk=$day_text, saw \"$(sys_info LastDateChk)\""

stop_program
echo "E2E birthday box: ok"
