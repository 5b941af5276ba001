#!/usr/bin/env bash
# scripts/install-deps.sh for a user who cannot install: with packages
# missing and sudo missing, or there but refusing, it says in one line what
# to run as root (the exact command) and exits 1, before apt-get is tried
# (sudo's own complaint may stand before it).
# Runs a copy of the script as an unprivileged user (nobody, when run as
# root) that sees every package as missing; nothing is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/checkout/scripts" "$work/checkout/debian" "$work/refused" "$work/missing"
cp scripts/install-deps.sh "$work/checkout/scripts/"
cp debian/control "$work/checkout/debian/"
# Every package missing.
printf '#!/bin/sh\nexit 1\n' >"$work/refused/dpkg-query"
# A sudo that refuses, as for a user not in the sudoers file.
printf '#!/bin/sh\necho "Sorry, user nobody may not run sudo." >&2\nexit 1\n' >"$work/refused/sudo"
chmod 755 "$work/refused/dpkg-query" "$work/refused/sudo"
# The system's commands without sudo.
for command in /usr/bin/* /usr/sbin/*; do
    case ${command##*/} in sudo | dpkg-query) continue ;; esac
    ln -sf "$command" "$work/missing/"
done
cp "$work/refused/dpkg-query" "$work/missing/"
chmod -R a+rX "$work"

as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
for case in missing refused; do
    path=$work/$case
    [ "$case" = missing ] || path=$work/refused:/usr/bin:/usr/sbin
    status=0
    output=$("${as_user[@]}" env -i HOME="$work" PATH="$path" \
        bash "$work/checkout/scripts/install-deps.sh" build run 2>&1 </dev/null) || status=$?
    [ "$status" -eq 1 ] || fail "sudo $case: status $status, not 1: $output"
    command="as root run: cd $work/checkout && scripts/install-deps.sh build run"
    line=$(grep -F "sudo is $case; $command" <<<"$output") ||
        fail "sudo $case: no line with the command to run as root: $output"
    [ "$(tail -n 1 <<<"$output")" = "$line" ] || fail "sudo $case: more after the line: $output"
    ! grep -qE 'apt-get|command not found' <<<"$output" || fail "sudo $case: apt-get was tried: $output"
    echo "sudo $case: $line"
done
