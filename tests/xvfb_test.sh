#!/usr/bin/env bash
# The real program on a real X server: the window maps with its title and
# size, pasting from an empty clipboard is harmless, a real click on the
# picture changes the attack, read back through the clipboard after a real
# click into the output box and Ctrl+C, and at scale factor 2 the whole window
# doubles.
# Usage: xvfb_test.sh PATH_TO_VOSTRIMEL
set -euo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/../scripts/xvfb-lib.sh"
app=
trap 'kill $app $XVFB_PID 2>/dev/null || true' EXIT
start_xvfb || fail "Xvfb did not start"

QT_QPA_PLATFORM=xcb "$program" &
app=$!
window=$(wait_for_window)
[ -n "$window" ] || fail "no window titled 'Vostrimel 1.12' was mapped"
read_geometry "$window"
[ "$WIDTH" = 309 ] && [ "$HEIGHT" = 124 ] || fail "window is ${WIDTH}x${HEIGHT}, not 309x124"
left=$LEFT
top=$TOP

# Clicks the output box, which selects the whole attack, and copies it.
copy_attack() {
    xdotool mousemove $((left + 60)) $((top + 30)) click 1
    sleep 0.2
    xdotool key --clearmodifiers ctrl+c
    sleep 0.2
    timeout 5 xclip -o -selection clipboard
}

# Nothing owns the clipboard or the selection yet: pasting either into the
# output box must change nothing and, above all, not crash.
xdotool mousemove $((left + 60)) $((top + 30)) click 1
sleep 0.2
xdotool key --clearmodifiers shift+Insert
xdotool click 2
sleep 0.3
kill -0 "$app" 2>/dev/null || fail "pasting an empty clipboard ended the program"

first=$(copy_attack)
[ -n "$first" ] || fail "no attack was copied"
second=$first
for _ in 1 2 3; do
    xdotool mousemove $((left + 280)) $((top + 44)) click 1
    sleep 0.2
    second=$(copy_attack)
    [ "$second" != "$first" ] && break
done
[ "$second" != "$first" ] || fail "clicking the picture did not change the attack: $first"
[ -n "$second" ] || fail "no attack after the click"
kill -0 "$app" 2>/dev/null || fail "the program ended"
kill "$app"
wait "$app" 2>/dev/null || true

# A high-DPI screen scales the whole window.
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$program" &
app=$!
window=$(wait_for_window)
[ -n "$window" ] || fail "no window at scale factor 2"
read_geometry "$window"
[ "$WIDTH" = 618 ] && [ "$HEIGHT" = 248 ] || fail "at scale 2 the window is ${WIDTH}x${HEIGHT}, not 618x248"
echo "first:  $first"
echo "second: $second"
