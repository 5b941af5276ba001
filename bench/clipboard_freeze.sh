#!/usr/bin/env bash
# How long the real program stays frozen when another program owns the
# clipboard and never answers (an xclip that is stopped): for each action, the
# seconds from the action until the window handles the next input, a click
# into the attack and Ctrl+C, whose copy then reads back.
# Usage: bench/clipboard_freeze.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target vostrimel >/dev/null
build="build-bench"
# shellcheck source=scripts/xvfb-lib.sh
source scripts/xvfb-lib.sh
owner=
app=
trap 'kill -CONT $owner 2>/dev/null; kill $owner $app $XVFB_PID 2>/dev/null || true' EXIT
start_xvfb 800x600x24
QT_QPA_PLATFORM=xcb "$build/vostrimel" &
app=$!
window=$(wait_for_window "Vostrimel $(build_version "$build")")
read_geometry "$window"

# A clipboard owner that never answers: xclip, stopped once it owns both.
silence_the_clipboard() {
    [ -z "$owner" ] || { kill -CONT "$owner"; kill "$owner"; wait "$owner" 2>/dev/null || true; }
    echo "held" | xclip -selection clipboard -i -quiet -loops 1000 >/dev/null 2>&1 &
    owner=$!
    sleep 0.5
    kill -STOP "$owner"
}

# Seconds until a click into the attack and Ctrl+C have been handled.
seconds_until_answer() {
    local start copied
    start=$(date +%s.%N)
    click attack
    xdotool key --clearmodifiers ctrl+c
    while :; do
        copied=$(timeout 0.2 xclip -o -selection clipboard 2>/dev/null || true)
        if [ -n "$copied" ] && [ "$copied" != held ]; then
            break
        fi
        awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN {exit !(n - s > 40)}' && { echo "over 40"; return; }
    done
    awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN {printf "%.1f\n", n - s}'
}

measure() {
    local name=$1
    shift
    silence_the_clipboard
    "$@"
    echo "$name: $(seconds_until_answer) s"
}

shift_insert_into() {
    click "$1"
    xdotool sleep 0.2 key --clearmodifiers shift+Insert
}
menu_of() {
    point_at "$1"
    xdotool click 3 sleep 0.2 key Escape
}

measure "nothing (the measure's own time)" true
measure "attack box, context menu" menu_of attack
measure "maximum-length box, context menu" menu_of max
measure "attack box, Shift+Insert" shift_insert_into attack
measure "maximum-length box, Shift+Insert" shift_insert_into max
