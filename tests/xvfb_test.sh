#!/usr/bin/env bash
# The real program on a real X server: the window maps with its title and
# size, pasting from an empty clipboard is harmless, and a real click on the
# picture changes the attack, read back through the clipboard after a real
# click into the output box and Ctrl+C.
# Usage: xvfb_test.sh PATH_TO_VOSTRIMEL
set -euo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

for display in $(seq 90 190); do
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

QT_QPA_PLATFORM=xcb "$program" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vostrimel 1\.12$' | head -n 1)
[ -n "$window" ] || fail "no window titled 'Vostrimel 1.12' was mapped"
geometry=$(xwininfo -id "$window")
width=$(awk '/^  Width:/{print $2}' <<<"$geometry")
height=$(awk '/^  Height:/{print $2}' <<<"$geometry")
[ "$width" = 309 ] && [ "$height" = 124 ] || fail "window is ${width}x${height}, not 309x124"
left=$(awk '/Absolute upper-left X/{print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y/{print $4}' <<<"$geometry")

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
echo "first:  $first"
echo "second: $second"
