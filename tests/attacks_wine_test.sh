#!/usr/bin/env bash
# vostrimel-attacks.exe under Wine, against the Linux build of the same
# source: redirected to a file it writes the very bytes of Linux; in a console
# (Wine's console on a pseudo-terminal, read back from it) it shows the
# umlauts and ß right, which UTF-8 bytes in a console would not (they come out
# as "B├ñren"); /? gives the help; bad options, a closed pipe and a full disk
# as on Linux.
# Usage: attacks_wine_test.sh PATH_TO_EXE PATH_TO_LINUX_VOSTRIMEL_ATTACKS
# WINEPREFIX and the like come from the caller.
set -uo pipefail
exe=$1
linux=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
# One Wine server for every program here: a program started while the last
# one's server goes down loses its connection ("recvmsg: Connection reset by
# peer") on a busy machine. Gone again before the caller starts the next.
wineserver -p
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; rm -rf "$work"' EXIT
attacks() { DISPLAY='' timeout 120 wine "$exe" "$@"; }

# A seed whose three German attacks hold an umlaut and an ß.
seed=
for candidate in $(seq 1 500); do
    lines=$("$linux" -l de -n 3 --seed "$candidate")
    if grep -q '[äöüÄÖÜ]' <<<"$lines" && grep -q 'ß' <<<"$lines"; then
        seed=$candidate
        break
    fi
done
[ -n "$seed" ] || fail "no seed up to 500 gives three German attacks with an umlaut and ß"
"$linux" -l de -n 3 --seed "$seed" >"$work/linux"

# Redirected to a file: the bytes of Linux, "\n" and UTF-8 as they are.
attacks -l de -n 3 --seed "$seed" >"$work/file" 2>"$work/err" || fail "wine: $(cat "$work/err")"
cmp -s "$work/file" "$work/linux" ||
    fail "redirected, the attacks differ from Linux: $(od -c "$work/file" | head -n 5)"
attacks -l de -n 500 -d -m 6 --seed 42 >"$work/file" || fail "500 attacks under Wine"
cmp -s "$work/file" <("$linux" -l de -n 500 -d -m 6 --seed 42) ||
    fail "500 seeded attacks differ between Wine and Linux"
echo "wine, redirected: $(tr '\n' '|' <"$work/linux")"

# In a console: script(1) gives Wine a terminal, so the program gets a real
# console handle; what the terminal shows is read back without the terminal's
# control sequences and carriage returns.
LANG=C.UTF-8 TERM=xterm DISPLAY='' timeout 120 script -q -e -c \
    "wine '$exe' -l de -n 3 --seed $seed" /dev/null </dev/null >"$work/console" ||
    fail "wine in a console: $(cat "$work/console")"
sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r//g' "$work/console" >"$work/shown"
cmp -s "$work/shown" "$work/linux" ||
    fail "the console shows '$(cat "$work/shown")', not '$(cat "$work/linux")'"
echo "wine, in a console: $(tr '\n' '|' <"$work/shown")"

# /? as Windows' own commands take it: the help of --help.
status=0
attacks '/?' >"$work/help" 2>&1 || status=$?
[ $status -eq 0 ] || fail "/? under Wine: status $status: $(cat "$work/help")"
cmp -s "$work/help" <(attacks --help) || fail "/? is not answered with the help: $(cat "$work/help")"

status=0
err=$(attacks -n 0 2>&1 >/dev/null) || status=$?
[ $status -eq 2 ] || fail "-n 0 under Wine: status $status"
[ "$(head -n 1 <<<"$err" | tr -d '\r')" = \
    "vostrimel-attacks: -n/--count takes a whole number from 1 to 18446744073709551615, not '0'" ] ||
    fail "-n 0 under Wine: $err"
first=$(attacks -n 1000000 2>"$work/err" | head -n 1; echo "status ${PIPESTATUS[0]}")
[ ! -s "$work/err" ] || fail "a message for a closed pipe under Wine: $(cat "$work/err")"
grep -q '^status 141$' <<<"$first" || fail "after a closed pipe under Wine: $first"
status=0
err=$(attacks -n 100000 2>&1 >/dev/full) || status=$?
[ $status -eq 1 ] || fail "-n 100000 >/dev/full under Wine: status $status"
grep -q 'No space left on device' <<<"$err" || fail ">/dev/full under Wine: $err"
echo "wine: /? gives the help; bad options, a closed pipe and a full disk as on Linux"
