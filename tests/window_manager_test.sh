#!/usr/bin/env bash
# The real program on Xvfb under a window manager (openbox), with real input:
# whenever the attack is selected (a click, a double click, a drag) it is the
# X primary selection, the same text that Ctrl+C copies, in English and in
# German; and closing the window as a person does (Alt+F4, which the window
# manager turns into WM_DELETE_WINDOW) ends the program with status 0, under
# the sanitizers too.
# Usage: window_manager_test.sh PATH_TO_VOSTRIMEL VERSION
set -euo pipefail
program=$1
title="Vostrimel $2"
fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "$0")/../scripts/xvfb-lib.sh"
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
home=$(mktemp -d)
wm=
app=
trap 'kill $app $wm $XVFB_PID 2>/dev/null || true; rm -rf "$home"' EXIT
start_xvfb 800x600x24 || fail "Xvfb did not start"
# The window manager keeps its settings and caches in the test's own folder.
HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache openbox >"$home/wm.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

QT_QPA_PLATFORM=xcb "$program" 2>"$home/program.log" &
app=$!
window=$(wait_for_window "$title") || true
[ -n "$window" ] || fail "no window titled '$title' was mapped"
read_geometry "$window"

primary() { timeout 5 xclip -o -selection primary 2>/dev/null | tr -d '\r' || true; }
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true; }
new_attack() {
    click picture
    sleep 0.3
}
# Whatever made the selection, PRIMARY holds what Ctrl+C then copies.
expect_primary_is_the_copy() {
    local selected copied
    selected=$(primary)
    xdotool key --clearmodifiers ctrl+c
    sleep 0.3
    copied=$(clipboard)
    [ -n "$copied" ] || fail "$1: nothing was copied"
    [ "$selected" = "$copied" ] || fail "$1: the primary selection holds '$selected', the copy '$copied'"
    echo "$1: $selected"
}

for language in English Deutsch; do
    if [ "$language" = Deutsch ]; then
        click deutsch
        sleep 0.3
    fi
    # Another program's text first: the click must take PRIMARY over.
    echo "older text" | xclip -selection primary -i
    new_attack
    click attack
    sleep 0.3
    expect_primary_is_the_copy "$language, a click"

    echo "older text" | xclip -selection primary -i
    new_attack
    point_at attack -20 -16
    xdotool click --repeat 2 --delay 80 1
    sleep 0.3
    expect_primary_is_the_copy "$language, a double click"

    echo "older text" | xclip -selection primary -i
    new_attack
    point_at attack -40 -16
    xdotool mousedown 1
    for step in 1 2 3 4 5; do
        point_at attack $((step * 20 - 40)) $((step * 6 - 16))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.3
    expect_primary_is_the_copy "$language, a drag"
done
case "$(primary)" in *"- "*) fail "a break space in the primary selection: $(primary)" ;; esac

# A person's close: the window manager asks the window to close. On a busy
# machine the key can reach the window manager before the window has the
# focus; a person presses it again then. A program that is still running
# once its window is gone does not end, and fails.
close_window() {
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
}
close_window
if ! timeout 10 tail --pid="$app" -f /dev/null; then
    xwininfo -id "$window" >/dev/null 2>&1 || fail "the window closed, but the program did not end"
    close_window
    timeout 10 tail --pid="$app" -f /dev/null || fail "the program did not end after Alt+F4"
fi
status=0
wait "$app" || status=$?
app=
[ "$status" = 0 ] || { cat "$home/program.log" >&2; fail "closing the window ended the program with status $status"; }
echo "window manager: the selection follows the attack, and a close ends with status 0"
