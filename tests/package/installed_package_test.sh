#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package installed for real: /usr/bin/quillory answers --version; started by a user who
# may not write /opt/quillory, the card comes up, a contact added is kept in that user's own
# ~/.local/share/quillory/system/phonedata.mdb, and nothing under /opt/quillory changes. The
# package is removed again at the end.
#
# Run as: bash SCRIPT PROGRAM SOURCE_DIR ARTIFACTS_DIR, with QUILLORY_DEB_DIR holding the package
# (the build test leaves it there). Installing needs root, and the machine must not have
# Quillory installed already: otherwise the test is skipped (exit status 77).

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing a package needs root"
    exit 77
fi
if dpkg-query -W -f='${db:Status-Status}' quillory 2>/dev/null | grep -qvx 'not-installed' ||
    [ -e /opt/quillory ]; then
    echo "SKIP: Quillory is installed on this machine already; the test leaves it alone"
    exit 77
fi

# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh" "$@"

debs=("${QUILLORY_DEB_DIR:?the folder of the package to install}"/*.deb)
[ -f "${debs[0]}" ] || fail "expected the package in $QUILLORY_DEB_DIR"

# The package and the user's home go before lib.sh's own clean-up, which ends what the test
# started and exits with the test's status.
user_home=""
cleanup() {
    local status=$?
    if dpkg-query -W quillory >/dev/null 2>&1; then
        dpkg --purge quillory >>"$E2E_WORK/dpkg.log" 2>&1 ||
            echo "could not remove the package: $(tail -n 5 "$E2E_WORK/dpkg.log")" >&2
    fi
    [ -z "$user_home" ] || rm -rf "$user_home"
    (exit "$status")
    e2e_cleanup
}
trap cleanup EXIT

dpkg --install "${debs[0]}" >"$E2E_WORK/dpkg.log" 2>&1 ||
    fail "expected the package to install: $(tail -n 10 "$E2E_WORK/dpkg.log")"

# The one call of --version in the tests of the package.
version=$(/usr/bin/quillory --version) || fail "expected /usr/bin/quillory --version to succeed"
[[ "$version" =~ ^Quillory\ [0-9] ]] || fail "expected \"Quillory <version>\", saw \"$version\""

# Every file under /opt/quillory as it was installed.
opt_state() { find /opt/quillory -printf '%p %y %m %s %T@\n' | sort; }
installed=$(opt_state)

# A user who may not write /opt/quillory, with a home of their own.
user=nobody
user_home=$(mktemp -d "${TMPDIR:-/tmp}/quillory-home.XXXXXX")
mkdir -m 700 "$user_home/runtime"
chown -R "$user:" "$user_home"
[ "$(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
    sh -c 'test -w /opt/quillory/system && echo writable || echo read-only')" = read-only ] ||
    fail "expected $user not to be able to write /opt/quillory/system"

start_display
start_tray

setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
    env -i HOME="$user_home" USER="$user" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$user_home/runtime" LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    /usr/bin/quillory >>"$E2E_WORK/quillory.log" 2>&1 </dev/null &
E2E_PID=$!
track "$E2E_PID"
wait_for 15 "the card window of the installed program (pid $E2E_PID) on the screen" find_card
wait_for 10 "the program's icon in the tray" find_tray_icon
snapshot card "$E2E_CARD"
expect_painted "$E2E_CARD" "the card"

E2E_BOOK=$user_home/.local/share/quillory/system/phonedata.mdb
[ "$(stat -c %U "$E2E_BOOK" 2>/dev/null)" = "$user" ] ||
    fail "expected the first start to make $E2E_BOOK, owned by $user"
expect_book "SELECT count(*) FROM pdata" 0 "the number of contacts in the new book"

click_name_box
type_text "Dora Quill"
expect_focused_box "Dora Quill" "the name box"
press Tab
answer_box "Add New?" Return
wait_for 5 "the card to expand after Yes" card_is_expanded
click_phone_box
type_text "555 0142"
expect_focused_box "555 0142" "the phone box"
press F5
answer_box "Add New" Return
stop_program

expect_book "SELECT name || '|' || phone FROM pdata" "Dora Quill|555 0142" \
    "the contact added, in the user's own book"
[ "$(opt_state)" = "$installed" ] || fail "expected nothing written under /opt/quillory; it changed:
$(diff <(echo "$installed") <(opt_state))"
[ "$(sqlite3 /opt/quillory/system/phonedata.mdb 'SELECT count(*) FROM pdata')" = 0 ] ||
    fail "expected the shipped book to stay empty"

dpkg --purge quillory >>"$E2E_WORK/dpkg.log" 2>&1 || fail "expected the package to be removed"
if [ -e /opt/quillory ] || [ -e /usr/bin/quillory ]; then
    fail "expected removing the package to take /opt/quillory and /usr/bin/quillory away"
fi
echo "installed package: ok"
