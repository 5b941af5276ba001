#!/usr/bin/env bash
# The real program on Xvfb under a window manager (openbox), with real input:
# whenever the attack is selected (a click, a double click, a drag) it is the
# X primary selection, the same text that Ctrl+C copies, in English and in
# German; and closing the window as a person does (Alt+F4, which the window
# manager turns into WM_DELETE_WINDOW) ends the program with status 0, under
# the sanitizers too. The program's and the window manager's logs are printed
# when it fails.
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
make_log_dir window-manager
wm=
app=
finish() {
    local status=$?
    # shellcheck disable=SC2086 # the ids of what runs, none when gone
    kill $app $wm $XVFB_PID 2>/dev/null || true
    rm -rf "$home"
    keep_logs_if "$status"
}
trap finish EXIT
start_xvfb 800x600x24 || fail "Xvfb did not start"
# The window manager keeps its settings and caches in the test's own folder.
HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache openbox >"$LOG_DIR/wm.log" 2>&1 &
wm=$!
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wm_runs_or_ended() { wm_runs || ! kill -0 "$wm" 2>/dev/null; }
WAIT_SECONDS=60 wait_until wm_runs_or_ended || true
wm_runs || {
    xdpyinfo >"$LOG_DIR/xdpyinfo.log" 2>&1 || true
    fail "openbox did not start"
}

QT_QPA_PLATFORM=xcb "$program" >"$LOG_DIR/program.log" 2>&1 &
app=$!
window=$(wait_for_window "$title") || true
if [ -z "$window" ]; then
    xwininfo -root -tree >"$LOG_DIR/windows.log" 2>&1 || true
    kill -0 "$app" 2>/dev/null || fail "no window titled '$title' was mapped: the program ended"
    fail "no window titled '$title' was mapped"
fi
read_geometry "$window"
# A fixed-size dialog: the window manager offers neither resizing nor
# maximising. (openbox 3.6 offers minimising to every dialog whatever its
# hints say: the window refuses it, below.)
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
case "$actions" in
*_NET_WM_ACTION_MAXIMIZE* | *_NET_WM_ACTION_RESIZE*) fail "the window manager allows $actions" ;;
*_NET_WM_ACTION_CLOSE*) ;;
*) fail "no allowed actions read: $actions" ;;
esac

primary() { timeout 5 xclip -o -selection primary 2>/dev/null | tr -d '\r' || true; }
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true; }
primary_is() { [ "$(primary)" = "$1" ]; }
primary_is_not() { [ "$(primary)" != "$1" ]; }
clipboard_is_not() { [ "$(clipboard)" != "$1" ]; }
# Another program's text first, once it owns PRIMARY: the selection that
# follows must take PRIMARY over. Then a new attack, which the program
# handles before the input that follows (X delivers it in order).
older_text_then_a_new_attack() {
    echo "older text" | xclip -selection primary -i
    wait_until primary_is "older text" || fail "xclip did not take the primary selection"
    click picture
}
# Whatever made the selection, PRIMARY holds what Ctrl+C then copies. Each
# waits for the program: PRIMARY for it to take the selection over, the
# clipboard for the copy to replace a placeholder of ours (once xclip, which
# takes it after it returns, holds it).
expect_primary_is_the_copy() {
    local selected copied placeholder="copy pending $$ $RANDOM"
    WAIT_SECONDS=20 wait_until primary_is_not "older text" || fail "$1: PRIMARY was not taken over"
    selected=$(primary)
    printf '%s' "$placeholder" | xclip -selection clipboard -i
    wait_until clipboard_holds "$placeholder" || fail "xclip did not take the clipboard"
    xdotool key --clearmodifiers ctrl+c
    WAIT_SECONDS=20 wait_until clipboard_is_not "$placeholder" || fail "$1: nothing was copied"
    copied=$(clipboard)
    [ -n "$copied" ] || fail "$1: nothing was copied"
    [ "$selected" = "$copied" ] || fail "$1: the primary selection holds '$selected', the copy '$copied'"
    echo "$1: $selected"
}

for language in English Deutsch; do
    if [ "$language" = Deutsch ]; then
        click deutsch
    fi
    older_text_then_a_new_attack
    click attack
    expect_primary_is_the_copy "$language, a click"

    older_text_then_a_new_attack
    point_at attack -20 -16
    xdotool click --repeat 2 --delay 80 1
    expect_primary_is_the_copy "$language, a double click"

    older_text_then_a_new_attack
    point_at attack -40 -16
    xdotool mousedown 1
    for step in 1 2 3 4 5; do
        point_at attack $((step * 20 - 40)) $((step * 6 - 16))
        sleep 0.05 # the pace of a hand
    done
    xdotool mouseup 1
    expect_primary_is_the_copy "$language, a drag"
done
case "$(primary)" in *"- "*) fail "a break space in the primary selection: $(primary)" ;; esac

# openbox offers minimising (see above), which the window has not: it
# comes back at once, viewable and not hidden.
timeout 5 xdotool windowminimize --sync "$window" 2>/dev/null || true
shown_again() {
    xwininfo -id "$window" | grep -q 'Map State: IsViewable' &&
        ! xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN
}
WAIT_SECONDS=20 wait_until shown_again || fail "the window stayed minimised"
echo "window manager: a minimised window shows itself again"

# A person's close: Alt+F4 once the window has the focus, which the window
# manager turns into a request to the window to close. On a busy machine the
# key can still reach the window manager before the window has the focus;
# then the close is asked of the window through the window manager itself
# (_NET_CLOSE_WINDOW, the request of a taskbar's close). A program that is
# still running once its window is gone does not end, and fails.
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
if ! timeout 20 tail --pid="$app" -f /dev/null; then
    xwininfo -id "$window" >/dev/null 2>&1 || fail "the window closed, but the program did not end"
    echo "Alt+F4 went elsewhere; the close is asked through the window manager"
    wmctrl -i -c "$window" || fail "wmctrl could not ask the window to close"
    timeout 30 tail --pid="$app" -f /dev/null || fail "the program did not end after a close"
fi
status=0
wait "$app" || status=$?
app=
[ "$status" = 0 ] || fail "closing the window ended the program with status $status"
echo "window manager: the selection follows the attack, and a close ends with status 0"
