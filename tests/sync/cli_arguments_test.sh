#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sync's command-line arguments: what makes no sense is refused with status 2, the reason
# and the usage, before the book or any server is touched; --help names every sync command.
#     bash cli_arguments_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-sync-arguments.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program/system"
cp "$program" "$work/program/quillory"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# ARGUMENTS|REASON: each refused with status 2 and that reason on stderr, then the usage.
while IFS='|' read -r arguments reason; do
    status=0
    # shellcheck disable=SC2086  # the arguments are words
    env -u DISPLAY LC_ALL=C.UTF-8 "$work/program/quillory" $arguments >"$work/out" 2>"$work/err" \
        </dev/null || status=$?
    [ "$status" -eq 2 ] || fail "$arguments: expected status 2, saw $status"
    [ "$(head -1 "$work/err")" = "quillory: $reason" ] ||
        fail "$arguments: expected \"$reason\", saw \"$(head -1 "$work/err")\""
    grep -q -- '--sync-account URL --user NAME' "$work/err" || fail "$arguments: no usage"
    [ ! -s "$work/out" ] || fail "$arguments: printed $(cat "$work/out")"
done <<'EOF_CASES'
--sync-account|Missing value after '--sync-account'.
--sync-account https://dav.example|--sync-account needs --user NAME
--sync-account https://dav.example --user|Missing value after '--user'.
--user ann|give one of --import, --export, --sync-account, --sync, --sync-status, --sync-remove, --help, --version
--sync --user ann|--user goes with --sync-account
--sync --address-book Family|--address-book goes with --sync-account
--sync --password-command true|--password-command goes with --sync-account
--sync-status --trust-certificate 00|--trust-certificate goes with --sync-account
--sync-account https://dav.example --user ann --trust-certificate 12:34|--trust-certificate needs the certificate's SHA-256 fingerprint (64 hex digits)
--sync-account https://dav.example --user ann --trust-certificate 0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdeg|--trust-certificate needs the certificate's SHA-256 fingerprint (64 hex digits)
--sync-account https://dav.example --user ann --dry-run|--dry-run goes with --sync
--sync-status --force-delete|--force-delete goes with --sync
--dry-run|give one of --import, --export, --sync-account, --sync, --sync-status, --sync-remove, --help, --version
--sync --sync-status|give one of --import, --export, --sync-account, --sync, --sync-status, --sync-remove, --help, --version
--sync-remove --import a.vcf|give one of --import, --export, --sync-account, --sync, --sync-status, --sync-remove, --help, --version
--sync now|unexpected argument 'now'
--import a.vcf --dry-run|--dry-run goes with --sync
EOF_CASES

status=0
env -u DISPLAY "$work/program/quillory" --sync-account ' ' --user ann >"$work/out" 2>"$work/err" \
    </dev/null || status=$?
[ "$status" -eq 2 ] && [ "$(head -1 "$work/err")" = "quillory: --sync-account needs the server's URL" ] ||
    fail "a blank URL: status $status, $(head -1 "$work/err")"

[ ! -e "$work/program/system/phonedata.mdb" ] || fail "a refused command made a book"

env -u DISPLAY "$work/program/quillory" --help >"$work/out" </dev/null
for command in '--sync-account URL --user NAME' '--address-book NAME' '--password-command CMD' \
    '--trust-certificate SHA256' '--sync ' '--dry-run' '--force-delete' '--sync-status' \
    '--sync-remove'; do
    grep -q -- "$command" "$work/out" || fail "--help does not name $command"
done
echo "ok"
