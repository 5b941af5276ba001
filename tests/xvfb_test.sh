#!/usr/bin/env bash
# The real program on a real X server: the window maps with its title and
# size, pasting from an empty clipboard is harmless, a real click on the
# picture changes the attack, read back through the clipboard after a real
# click into the output box and Ctrl+C; a real drag of the attack onto the
# maximum-length box neither moves the attack nor drops it there; German
# attacks copy as plain text without break spaces; dead keys of a German
# keyboard meet the same filters as typed keys; and at scale factor 2 the
# whole window doubles.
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
second=$(click_for_new_attack "$first")
[ "$second" != "$first" ] || fail "clicking the picture did not change the attack: $first"
[ -n "$second" ] || fail "no attack after the click"
kill -0 "$app" 2>/dev/null || fail "the program ended"

# The text of the maximum-length box, through the X primary selection: Home,
# then Shift+End selects all of it (keys without a character pass the filter).
read_max_length() {
    xdotool mousemove $((left + 16)) $((top + 94)) click 1
    sleep 0.2
    xdotool key --clearmodifiers Home shift+End
    sleep 0.2
    timeout 5 xclip -o -selection primary
}

# Drag the selected attack onto the maximum-length box; the press waits out
# the double-click time, or it would select a word instead.
xdotool mousemove $((left + 60)) $((top + 30)) click 1
sleep 0.8
xdotool mousedown 1
for step in $(seq 1 10); do
    xdotool mousemove $((left + 60 - step * 44 / 10)) $((top + 30 + step * 64 / 10))
    sleep 0.05
done
sleep 0.2
xdotool mouseup 1
sleep 0.3
kill -0 "$app" 2>/dev/null || fail "dragging the attack ended the program"
[ "$(read_max_length)" = 9 ] || fail "the maximum-length box took a drop: $(read_max_length)"
[ "$(copy_attack)" = "$second" ] || fail "dragging moved the attack: $(copy_attack)"

# German attacks copy as the words themselves, in plain text only.
xdotool mousemove $((left + 80)) $((top + 113)) click 1
sleep 0.3
german=
for _ in $(seq 1 15); do
    xdotool mousemove $((left + 280)) $((top + 44)) click 1
    sleep 0.1
    attack=$(copy_attack)
    german+="$attack"$'\n'
    case "$attack" in *"- "*) fail "a break space was copied: $attack" ;; esac
done
grep -q -- '-' <<<"$german" || fail "no German hyphen chain among: $german"
targets=$(timeout 5 xclip -o -selection clipboard -t TARGETS)
grep -q 'text/plain' <<<"$targets" || fail "no plain text among the copied flavours: $targets"
! grep -qE 'text/html|text/markdown' <<<"$targets" || fail "a rich-text flavour was copied: $targets"

# Dead keys with a German keyboard: the composed characters arrive through the
# input method, and meet the same filters.
setxkbmap -display "$DISPLAY" de
before=$(copy_attack)
xdotool mousemove $((left + 60)) $((top + 30)) click 1
sleep 0.2
xdotool key dead_circumflex o dead_acute e
sleep 0.3
[ "$(copy_attack)" = "$before" ] || fail "a dead key typed into the attack: $(copy_attack)"
xdotool mousemove $((left + 16)) $((top + 94)) click 1
sleep 0.2
xdotool key dead_circumflex a dead_acute e dead_circumflex 5 dead_circumflex dead_circumflex
sleep 0.3
[ "$(read_max_length)" = 9 ] || fail "dead keys typed into the maximum-length box: $(read_max_length)"
# The filter still takes a typed digit.
xdotool mousemove $((left + 16)) $((top + 94)) click 1
sleep 0.2
xdotool key 5
sleep 0.2
[ "$(read_max_length)" = 5 ] || fail "the maximum-length box took no digit: $(read_max_length)"
setxkbmap -display "$DISPLAY" us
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
