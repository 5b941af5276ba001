# shellcheck shell=bash
# Shell helpers for running the real program on Xvfb (or Wine on Xvfb) and
# driving it with real X input. Source this file.
#
# read_geometry sets LEFT, TOP, WIDTH and HEIGHT; the helpers that click read
# LEFT and TOP, and SCALE (the window's scale factor, 1 unless set).

# One point inside each control that the scripts click, as offsets from the
# window's top left corner in pixels at scale factor 1.
declare -A CONTROL=(
    [attack]="60 30"   # txtAttack, the output box
    [picture]="280 44" # picGenerate, the fighter
    [max]="16 94"      # txtMax, the maximum-length box
    [deutsch]="80 113" # optDe
)

# Starts Xvfb on a display it picks itself and exports DISPLAY; XVFB_PID is
# its process. Argument: the screen, e.g. 1024x768x24. Its output goes to
# $LOG_DIR/xvfb.log when the test keeps logs (make_log_dir).
# The display takes only clients with a cookie of its own, in the file that
# XAUTHORITY names (exported, one for the test's displays, removed when the
# first of them ends): another program on the machine cannot reach the window.
# shellcheck disable=SC2034 # XVFB_PID is for the scripts that source this file
start_xvfb() {
    local numberFile log=/dev/null cookie
    [ -n "${LOG_DIR:-}" ] && log=$LOG_DIR/xvfb.log
    numberFile=$(mktemp)
    cookie=$(mcookie)
    if [ -z "${TEST_XAUTHORITY:-}" ]; then
        TEST_XAUTHORITY=$(mktemp "${TMPDIR:-/tmp}/vostrimel-xauth.XXXXXX")
    fi
    export XAUTHORITY=$TEST_XAUTHORITY
    # The server reads its cookie at start, whatever display the entry names.
    xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 "$1" -nolisten tcp -noreset \
        3>"$numberFile" >"$log" 2>&1 &
    XVFB_PID=$!
    if [ -z "${TEST_XAUTHORITY_WATCH:-}" ]; then
        (tail --pid="$XVFB_PID" -f /dev/null; rm -f "$XAUTHORITY") >/dev/null 2>&1 &
        TEST_XAUTHORITY_WATCH=$!
    fi
    for _ in $(seq 200); do
        if [ -s "$numberFile" ]; then
            DISPLAY=:$(head -n 1 "$numberFile")
            export DISPLAY
            xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
            if xdpyinfo >/dev/null 2>&1; then
                rm -f "$numberFile"
                return 0
            fi
        fi
        sleep 0.05
    done
    rm -f "$numberFile"
    echo "Xvfb did not start" >&2
    return 1
}

# Runs a command every 50 ms until it succeeds, for at most $WAIT_SECONDS
# (default 5) seconds; fails if it never does.
wait_until() {
    local tries=$((${WAIT_SECONDS:-5} * 20))
    while [ "$tries" -gt 0 ]; do
        "$@" && return 0
        tries=$((tries - 1))
        sleep 0.05
    done
    return 1
}

# A folder for a test's logs (the program's, the window manager's, the
# compositor's: *.log) and what else shows a failure, LOG_DIR. A test that
# fails keeps it and prints the logs (keep_logs_if "$status" from its EXIT
# trap); one that passes removes it.
make_log_dir() {
    LOG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vostrimel-$1.XXXXXX")
}
keep_logs_if() {
    [ -n "${LOG_DIR:-}" ] && [ -d "$LOG_DIR" ] || return 0
    if [ "$1" = 0 ]; then
        rm -rf "$LOG_DIR"
        return 0
    fi
    local log
    for log in "$LOG_DIR"/*.log; do
        [ -f "$log" ] || continue
        echo "--- $log, its last 60 lines:" >&2
        tail -n 60 "$log" >&2
    done
    echo "--- the logs are kept in $LOG_DIR" >&2
}

# Whether a Wayland client's protocol log (WAYLAND_DEBUG=client) shows its
# answer to the compositor's last configure: an ack_configure and a commit
# after it, the frame of the configured state. (A compositor that refuses
# the frame ends the client.)
answered_last_configure() {
    awk '
        /-> xdg_surface@[0-9]+\.ack_configure\(/ { acked = 1; committed = 0 }
        acked && /-> wl_surface@[0-9]+\.commit\(\)/ { committed = 1 }
        END { exit !committed }' "$1"
}

# The version that a build folder was configured with (CMake's project version).
build_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

# Prints the id of the mapped window with the given title, waiting up to
# $2 seconds (default 60: a program under the sanitizers on a busy machine
# takes many seconds to start).
wait_for_window() {
    local title=${1//./\\.}
    timeout "${2:-60}" xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1
}

# Sets LEFT, TOP, WIDTH and HEIGHT from a window's geometry on screen.
# shellcheck disable=SC2034 # WIDTH and HEIGHT are for the scripts that source this file
read_geometry() {
    local info
    info=$(xwininfo -id "$1")
    LEFT=$(awk '/Absolute upper-left X/{print $4}' <<<"$info")
    TOP=$(awk '/Absolute upper-left Y/{print $4}' <<<"$info")
    WIDTH=$(awk '/^  Width:/{print $2}' <<<"$info")
    HEIGHT=$(awk '/^  Height:/{print $2}' <<<"$info")
}

# Moves the pointer onto a control of the CONTROL table (plus an optional
# offset at scale factor 1), without clicking.
point_at() {
    local dx dy
    read -r dx dy <<<"${CONTROL[$1]}"
    xdotool mousemove $((LEFT + (dx + ${2:-0}) * ${SCALE:-1})) $((TOP + (dy + ${3:-0}) * ${SCALE:-1}))
}

# Clicks a control of the CONTROL table with the left button.
click() {
    point_at "$1"
    xdotool click 1
}

# What the clipboard holds; fails while nobody owns it.
clipboard_text() {
    timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}
clipboard_differs() {
    local text
    text=$(clipboard_text) && [ "$text" != "$1" ]
}
clipboard_holds() {
    local text
    text=$(clipboard_text) && [ "$text" = "$1" ]
}

# Clicks the output box, which selects the whole attack, copies it with
# Ctrl+C, waits for the copy to reach the clipboard and prints it. Until the
# copy arrives the clipboard holds a placeholder of ours (xclip keeps it and
# ends once the program takes the clipboard), so that a copy of the same text
# as before is seen too. xclip takes the clipboard after it returns: the copy
# waits for that, or xclip would take it back from the program.
copy_attack() {
    local placeholder="copy pending $$ $RANDOM"
    printf '%s' "$placeholder" | xclip -selection clipboard -i
    wait_until clipboard_holds "$placeholder" || { echo "copy_attack: xclip took no clipboard" >&2; return 1; }
    click attack
    xdotool key --clearmodifiers ctrl+c
    wait_until clipboard_differs "$placeholder" || { echo "copy_attack: nothing was copied" >&2; return 1; }
    clipboard_text
}

# Clicks the fighter until the attack differs from $1 (two in a row can be
# the same), at most three times, and prints the attack then shown.
click_for_new_attack() {
    local attack=$1
    for _ in 1 2 3; do
        click picture
        attack=$(copy_attack)
        [ "$attack" != "$1" ] && break
    done
    echo "$attack"
}
