#!/usr/bin/env bash
# The real program with a real input method: ibus with its Hangul engine, on
# Xvfb, in a session bus of the test's own (ibus's files in a folder of the
# test's own, its settings in memory). In Hangul mode "r" starts composing
# and a space commits "가 "; neither box takes such characters, and neither
# loses its digit or its attack while the engine composes.
# Usage: input_method_test.sh PATH_TO_VOSTRIMEL VERSION
set -euo pipefail
program=$1
title="Vostrimel $2"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The folder is made before the session bus, which starts ibus-portal and the
# document portal by itself with the bus's own environment: they too keep out
# of the home folder. It is removed once the bus has ended, and with it the
# document portal's mount inside it.
if [ -z "${VOSTRIMEL_IBUS_SESSION:-}" ]; then
    home=$(mktemp -d)
    status=0
    VOSTRIMEL_IBUS_SESSION=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
        XDG_DATA_HOME=$home/data dbus-run-session -- "$0" "$@" || status=$?
    for _ in $(seq 100); do
        rm -rf "$home" 2>/dev/null && break
        sleep 0.05
    done
    exit "$status"
fi
source "$(dirname "$0")/../scripts/xvfb-lib.sh"
home=$VOSTRIMEL_IBUS_SESSION
app=
daemon=
trap 'kill $app $daemon $XVFB_PID 2>/dev/null || true' EXIT
export XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data
export GSETTINGS_BACKEND=memory
start_xvfb 800x600x24 || fail "Xvfb did not start"
ibus-daemon --replace --panel=disable --xim >"$home/ibus.log" 2>&1 &
daemon=$!
WAIT_SECONDS=20 wait_until ibus engine hangul 2>/dev/null || { cat "$home/ibus.log" >&2; fail "no Hangul engine"; }
QT_IM_MODULE=ibus QT_QPA_PLATFORM=xcb "$program" 2>"$home/program.log" &
app=$!
window=$(wait_for_window "$title") || fail "no window titled '$title'"
read_geometry "$window"

# Keys reach the box through ibus, one after another: the last ones select
# what the box then holds, which the X primary selection shows.
primary=
primary_is() {
    primary=$(timeout 5 xclip -o -selection primary 2>/dev/null) && [ "$primary" = "$1" ]
}
printf 'pending %s' "$$" | xclip -selection primary -i
click max
xdotool key --clearmodifiers shift+space r space shift+space Home shift+End
WAIT_SECONDS=10 wait_until primary_is 9 || fail "the maximum-length box holds '$primary', not 9"

attack=$(copy_attack) || fail "no attack to begin with"
click attack
xdotool key --clearmodifiers shift+space r space shift+space ctrl+Home ctrl+shift+End
after=$(copy_attack) || fail "the attack is gone"
[ "$after" = "$attack" ] || fail "the attack changed: '$after', not '$attack'"
kill -0 "$app" 2>/dev/null || { cat "$home/program.log" >&2; fail "the program ended"; }
echo "ibus: neither box changed while Hangul was composed and committed"
