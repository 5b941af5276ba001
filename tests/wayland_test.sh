#!/usr/bin/env bash
# The real program on Wayland, under a headless weston of the test's own (its
# own runtime folder and socket): the client's protocol log shows the title,
# the application id that names the desktop entry, and its size as the least
# (no most: Qt would cut a configured size short to it, and a compositor ends
# a client whose maximised frame is not the size it configured); the program
# keeps running until it is stopped, while the window tests that need a
# compositor ask for the maximised and the full-screen state. The
# compositor's and the program's logs are printed when it fails.
# Usage: wayland_test.sh PATH_TO_VOSTRIMEL PATH_TO_WINDOW_TESTS VERSION
set -euo pipefail
program=$1
window_tests=$2
version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "$0")/../scripts/xvfb-lib.sh"
runtime=$(mktemp -d)
chmod 700 "$runtime"
make_log_dir wayland
compositor=
app=
finish() {
    local status=$?
    # shellcheck disable=SC2086 # the ids of what runs, none when gone
    kill $app $compositor 2>/dev/null || true
    rm -rf "$runtime"
    keep_logs_if "$status"
}
trap finish EXIT
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=vostrimel-test QT_QPA_PLATFORM=wayland
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-wayland.supp:fast_unwind_on_malloc=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
unset DISPLAY
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=700 --height=450 \
    --idle-time=0 >"$LOG_DIR/weston.log" 2>&1 &
compositor=$!
WAIT_SECONDS=30 wait_until test -S "$runtime/$WAYLAND_DISPLAY" || fail "weston did not start"

WAYLAND_DEBUG=client "$program" >"$LOG_DIR/client.log" 2>&1 &
app=$!
# The program has answered the compositor's configure with a frame.
WAIT_SECONDS=60 wait_until answered_last_configure "$LOG_DIR/client.log" ||
    fail "the program showed no frame"
"$window_tests" --gtest_filter='WaylandDesktop.*' --gtest_brief=1 >"$LOG_DIR/window_tests.log" 2>&1 ||
    fail "the window tests under weston"
# Running on is seen only over a span: a second more, in which an end fails.
program_ended() { ! kill -0 "$app" 2>/dev/null; }
if WAIT_SECONDS=1 wait_until program_ended; then
    fail "the program ended"
fi
kill "$app"
wait "$app" 2>/dev/null || true
app=
requests=$(grep -E -- '-> xdg_toplevel@[0-9]+\.(set_title|set_app_id|set_min_size|set_max_size)' \
    "$LOG_DIR/client.log" | sed -E 's/^\[[ 0-9.]+\] +//' | sed -E 's/@[0-9]+//')
echo "$requests"
grep -qxF -- "-> xdg_toplevel.set_title(\"Vostrimel $version\")" <<<"$requests" || fail "no title"
grep -qxF -- '-> xdg_toplevel.set_app_id("org.vostrimel.vostrimel")' <<<"$requests" || fail "no app id"
[ "$(grep -F set_min_size <<<"$requests" | tail -n 1)" = '-> xdg_toplevel.set_min_size(309, 124)' ] ||
    fail "the minimum size is not 309 x 124"
[ "$(grep -F set_max_size <<<"$requests" | tail -n 1)" = '-> xdg_toplevel.set_max_size(0, 0)' ] ||
    fail "the window has a maximum size"

echo "wayland: the window runs natively, titled, with its app id and its size as the least"
