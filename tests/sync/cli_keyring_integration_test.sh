#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The password in the desktop keyring: --sync-account asks it on the terminal without echo and
# keeps it in a real Secret Service (gnome-keyring on a private D-Bus session), --sync reads it
# from there, --sync-remove takes it away; with no terminal, or no keyring, a clear error. The
# password shows in no process's arguments, no output and no file of the data folder.
#     bash cli_keyring_integration_test.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$(realpath "$1")
source_dir=$(realpath "$2")

if [ -z "${QUILLORY_KEYRING_SESSION:-}" ]; then
    work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-keyring.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    mkdir -m 700 "$work/run" "$work/home"
    # A private session bus and a keyring of its own, unlocked with a password of its own.
    env HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/home/data" \
        XDG_CONFIG_HOME="$work/home/config" QUILLORY_KEYRING_SESSION="$work" \
        dbus-run-session -- bash "$0" "$@" 2> >(grep -v -e 'Failed to set fd limit' \
        -e 'transient service directory' >&2)
    exit
fi
work=$QUILLORY_KEYRING_SESSION
password='Keyring-S3cret-41x'
user=ann

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

printf 'keyring-unlock' | gnome-keyring-daemon --unlock --components=secrets >/dev/null

server_out=$work/server.out
/usr/bin/python3 "$source_dir/tests/dav/dav_servers.py" radicale --dir "$work/radicale" \
    --user "$user" --password "$password" >"$server_out" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 300); do
    grep -q '^READY' "$server_out" && break
    sleep 0.1
done
read -r _ _ book_url <"$server_out" || fail "radicale did not start"

mkdir -p "$work/program/system" "$work/program/modules"
cp "$program" "$work/program/quillory"
cp "$(dirname "$program")/modules/libquillory_sync.so" "$work/program/modules/"
quillory=$work/program/quillory
book=$work/program/system/phonedata.mdb
sqlite3 "$book" <"$source_dir/resources/schema.sql" >/dev/null
sqlite3 "$book" "INSERT INTO pdata (name, phone, rmdate) VALUES ('Ann Lee', '555 0101', '0')"

# No terminal to ask on (setsid: no controlling terminal, stdin not one) and no command.
status=0
setsid -w env -u DISPLAY "$quillory" --sync-account "$book_url" --user "$user" \
    </dev/null >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -q 'no terminal to ask the password on' "$work/err" ||
    fail "no terminal: status $status, $(cat "$work/err")"

# On a terminal: asked without echo, then kept in the keyring.
terminal() { /usr/bin/python3 "$source_dir/tests/sync/cli_terminal.py" "$@"; }
terminal "$work/terminal" "$password" "$quillory" --sync-account "$book_url" --user "$user" ||
    fail "set-up on a terminal: $(cat "$work/terminal")"
grep -q 'Password for ann' "$work/terminal" || fail "no prompt on the terminal: $(cat "$work/terminal")"
grep -q 'kept in the desktop keyring' "$work/terminal" ||
    fail "set-up on a terminal: $(cat "$work/terminal")"
! grep -qF "$password" "$work/terminal" || fail "the password was echoed on the terminal"
# QtKeychain's entry: the service as "server", the user and the server's origin as "user".
origin=$(echo "$book_url" | grep -oE '^[a-z]+://[^/]+')
[ "$(secret-tool lookup server Quillory user "$user on $origin")" = "$password" ] || fail "the keyring holds no password for $user: $(secret-tool search --all \
    server Quillory 2>&1)"

# The sync reads it from the keyring; nobody sees it in the processes' arguments meanwhile.
env -u DISPLAY "$quillory" --sync >"$work/out" 2>"$work/err" </dev/null &
sync=$!
ps -eo args >"$work/ps"
wait "$sync" || fail "--sync with the keyring's password: $(cat "$work/err")"
grep -q '^0 down, 1 up' "$work/out" || fail "--sync's summary: $(cat "$work/out")"
# The test's own server launcher is given the password; nothing else may show it.
! grep -F "$password" "$work/ps" | grep -qv dav_servers.py ||
    fail "the password is in a process's arguments"
for file in "$work"/program/system/*; do
    ! grep -qaF "$password" "$file" || fail "the password is in $file"
done

# The password changed on the server: the keyring's is refused, and syncing pauses.
echo "$user:changed-on-the-server" >"$work/radicale/users"
status=0
env -u DISPLAY "$quillory" --sync >"$work/out" 2>"$work/err" </dev/null || status=$?
[ "$status" -eq 1 ] && grep -q 'refused the user name or password' "$work/err" ||
    fail "a refused password from the keyring: status $status, $(cat "$work/err")"
env -u DISPLAY "$quillory" --sync-status >"$work/out" 2>&1 </dev/null
grep -q 'paused' "$work/out" || fail "--sync-status after a refused password: $(cat "$work/out")"

# --sync-remove takes the keyring's entry away: a sync has neither account nor password.
env -u DISPLAY "$quillory" --sync-remove >"$work/out" 2>"$work/err" </dev/null ||
    fail "--sync-remove: $(cat "$work/err")"
[ -z "$(secret-tool search --all service Quillory 2>/dev/null)" ] &&
    [ -z "$(secret-tool search --all server Quillory 2>/dev/null)" ] ||
    fail "--sync-remove left the password in the keyring"
[ "$(sqlite3 "$book" 'SELECT count(*) FROM pdata')" = 1 ] || fail "--sync-remove took a contact"

# No keyring at all (no session bus to find it on): a clear error, and no account.
echo "$user:$password" >"$work/radicale/users"
status=0
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus terminal "$work/terminal" "$password" \
    "$quillory" --sync-account "$book_url" --user "$user" || status=$?
[ "$status" -eq 1 ] && grep -q 'could not be kept in the keyring' "$work/terminal" ||
    fail "no keyring: status $status, $(cat "$work/terminal")"
env -u DISPLAY "$quillory" --sync-status >"$work/out" 2>&1 </dev/null
grep -q 'No sync account' "$work/out" || fail "an account without its password: $(cat "$work/out")"
echo "ok"
