#!/usr/bin/env bash
# The real program on Wayland under weston's desktop, with real input: weston
# runs on Xvfb (its x11 backend), and xdotool presses its keys. Weston's own
# maximise and full-screen shortcuts (Super+Shift+M, Super+Shift+F) leave the
# program running at 309 x 124, with and without its client-side title bar
# and at scale 2; after a key and a copy, a click on the title bar's close
# button ends it with status 0, under the sanitizers too. Weston's and the
# program's logs are printed when it fails.
# Usage: weston_desktop_test.sh PATH_TO_VOSTRIMEL VERSION
set -euo pipefail
program=$1
title="Vostrimel $2"
fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "$0")/../scripts/xvfb-lib.sh"
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-wayland.supp:fast_unwind_on_malloc=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
runtime=$(mktemp -d)
chmod 700 "$runtime"
make_log_dir wayland-desktop
compositor=
app=
finish() {
    local status=$?
    # shellcheck disable=SC2086 # the ids of what runs, none when gone
    kill $app $compositor $XVFB_PID 2>/dev/null || true
    rm -rf "$runtime"
    keep_logs_if "$status"
}
trap finish EXIT
start_xvfb 1024x768x24 || fail "Xvfb did not start"

# Weston's window on the X screen, 700 x 450 at its top left; its own runtime
# folder, socket and configuration. The configuration has no on-screen
# keyboard, which weston otherwise starts: it comes up over the bottom of the
# screen, the window's title bar with it, whenever the attack box takes the
# focus and the keyboard has drawn itself, and takes the click meant for the
# close button. The keys here come from a real keyboard.
printf '[input-method]\npath=\n' >"$runtime/weston.ini"
start_weston() {
    local socket=vostrimel-$$-$1
    XDG_RUNTIME_DIR=$runtime weston --config="$runtime/weston.ini" --backend=x11-backend.so \
        --socket="$socket" --width=700 --height=450 --scale="$1" --idle-time=0 \
        >>"$LOG_DIR/weston.log" 2>&1 &
    compositor=$!
    WAIT_SECONDS=30 wait_until test -S "$runtime/$socket" || fail "weston did not start"
    WAYLAND_SOCKET_NAME=$socket
}
stop() {
    kill "$app" "$compositor" 2>/dev/null || true
    wait "$app" "$compositor" 2>/dev/null || true
    app=
    compositor=
}

# The program's window geometry as it last told the compositor.
last_geometry() {
    grep -oE 'xdg_surface@[0-9]+\.set_window_geometry\(0, 0, [0-9]+, [0-9]+\)' "$LOG_DIR/client.log" |
        tail -n 1 | sed -E 's/.*\(0, 0, ([0-9]+), ([0-9]+)\)/\1 x \2/'
}
acks() { grep -c 'ack_configure' "$LOG_DIR/client.log" || true; }
more_acks_than() { [ "$(acks)" -gt "$1" ]; }

# Starts the program under weston at a scale, with more environment if given.
start_program() {
    # Emptied here, not only by the background job's redirection, which may
    # come after the first look: the last program's log must not be read as
    # this one's.
    : >"$LOG_DIR/client.log"
    env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" \
        QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$@" "$program" >"$LOG_DIR/client.log" 2>&1 &
    app=$!
    WAIT_SECONDS=60 wait_until answered_last_configure "$LOG_DIR/client.log" ||
        fail "the window was not configured and shown"
}

# Presses a shortcut of weston's (the pointer on weston's window, which has
# the X focus then) and waits for the program to settle: it answers the
# state, and then its way back with a frame. (Weston checks the frame of the
# state before it takes the state back: a program it ends gets no second.)
press() {
    local before
    before=$(acks)
    xdotool mousemove 350 240 key --clearmodifiers "$1"
    WAIT_SECONDS=20 wait_until more_acks_than $((before + 1)) || true
    WAIT_SECONDS=20 wait_until answered_last_configure "$LOG_DIR/client.log" || true
    kill -0 "$app" 2>/dev/null || fail "$2: $1 ended the program"
}

run_shortcuts() {
    local name=$1 expected=$2
    shift 2
    start_program "$@"
    local before
    before=$(last_geometry)
    [ "$before" = "$expected" ] || fail "$name: the window is $before, not $expected"
    for shortcut in super+shift+m super+shift+f super+shift+m super+shift+f; do
        press "$shortcut" "$name"
        [ "$(last_geometry)" = "$expected" ] ||
            fail "$name: after $shortcut the window is $(last_geometry), not $expected"
    done
    echo "$name: alive and $expected after weston's maximise and full-screen shortcuts"
}

stop_program() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}

start_weston 1
# The client-side title bar adds 3 pixels left, right and below, 30 above.
run_shortcuts "with its title bar" "315 x 157"
stop_program
run_shortcuts "without a title bar" "309 x 124" QT_WAYLAND_DISABLE_WINDOWDECORATION=1
stop_program

# A person's close, under a weston of its own: keys and a copy (Tab to the
# attack, select it, Ctrl+C), then a click on the title bar's close button.
# The window's client area is the orange seen lowest and furthest right on
# the screen; the close button sits 295 pixels right of its left edge and 15
# above its top. Weston follows the pointer only from where it entered its
# window.
stop
start_weston 1
start_program
# Sets width, height, x and y from the orange on the screen, once the whole
# client area is painted (a busy machine paints the first frame late).
find_window() {
    import -window root "$LOG_DIR/screen.png"
    read -r width height x y < <(convert "$LOG_DIR/screen.png" -fill black +opaque 'rgb(255,128,0)' \
        -trim -format '%w %h %X %Y\n' info:)
    [ "${width:-0}" -ge 309 ] && [ "${height:-0}" -ge 124 ]
}
WAIT_SECONDS=20 wait_until find_window || fail "the window was not painted"
close_x=$((x + width - 309 + 295))
close_y=$((y + height - 124 - 15))
# The pointer comes in from outside weston's window, as a hand would bring
# it (weston's window, under the pointer, then has the X focus for the keys);
# the click waits until the program has heard that the pointer came onto its
# window (the compositor's enter, after those before, and no leave since).
pointer_events() { grep -oE 'wl_pointer@[0-9]+\.(enter|leave)\(' "$LOG_DIR/client.log" || true; }
entered_before=$(pointer_events | grep -c enter || true)
xdotool mousemove 900 700 sleep 0.2 mousemove $((close_x - 5)) $((close_y - 5)) sleep 0.2 \
    mousemove "$close_x" "$close_y"
pointer_on_window() {
    [ "$(pointer_events | grep -c enter)" -gt "$entered_before" ] &&
        pointer_events | tail -n 1 | grep -q enter
}
xdotool key --clearmodifiers Tab ctrl+Home ctrl+shift+End ctrl+c
wait_until grep -q 'wl_data_device@[0-9]*\.set_selection(wl_data_source' "$LOG_DIR/client.log" ||
    fail "Ctrl+C copied nothing"
WAIT_SECONDS=20 wait_until pointer_on_window || fail "the pointer is not on the window"
xdotool click 1
timeout 20 tail --pid="$app" -f /dev/null || {
    grep -q 'xdg_toplevel@[0-9]*\.destroy()' "$LOG_DIR/client.log" ||
        fail "the program did not end after its close button: its window is still there"
    fail "the program did not end after its close button: its window is gone"
}
status=0
wait "$app" || status=$?
app=
[ "$status" = 0 ] || fail "closing the window ended the program with status $status"
echo "closed by its close button: status 0"
stop

start_weston 2
run_shortcuts "at scale 2" "315 x 157"
