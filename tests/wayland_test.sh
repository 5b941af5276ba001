#!/usr/bin/env bash
# The real program on Wayland, under a headless weston of the test's own (its
# own runtime folder and socket): the client's protocol log shows the title,
# the application id that names the desktop entry, and its size as the least
# (no most: Qt would cut a configured size short to it, and a compositor ends
# a client whose maximised frame is not the size it configured); the program
# keeps running until it is stopped. Then the window tests that need a
# compositor ask for the maximised and the full-screen state.
# Usage: wayland_test.sh PATH_TO_VOSTRIMEL PATH_TO_WINDOW_TESTS VERSION
set -euo pipefail
program=$1
window_tests=$2
version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
compositor=
app=
trap 'kill $app $compositor 2>/dev/null || true; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=vostrimel-test QT_QPA_PLATFORM=wayland
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-wayland.supp:fast_unwind_on_malloc=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
unset DISPLAY
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=700 --height=450 \
    --idle-time=0 >"$runtime/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
    [ -S "$runtime/$WAYLAND_DISPLAY" ] && break
    sleep 0.05
done
[ -S "$runtime/$WAYLAND_DISPLAY" ] || { cat "$runtime/weston.log" >&2; fail "weston did not start"; }

WAYLAND_DEBUG=client "$program" >"$runtime/client.log" 2>&1 &
app=$!
for _ in $(seq 100); do
    grep -q 'xdg_surface@[0-9]*\.ack_configure' "$runtime/client.log" && break
    sleep 0.05
done
sleep 1
kill -0 "$app" 2>/dev/null || { tail -n 20 "$runtime/client.log" >&2; fail "the program ended"; }
kill "$app"
wait "$app" 2>/dev/null || true
app=
requests=$(grep -E -- '-> xdg_toplevel@[0-9]+\.(set_title|set_app_id|set_min_size|set_max_size)' \
    "$runtime/client.log" | sed -E 's/^\[[ 0-9.]+\] +//' | sed -E 's/@[0-9]+//')
echo "$requests"
grep -qxF -- "-> xdg_toplevel.set_title(\"Vostrimel $version\")" <<<"$requests" || fail "no title"
grep -qxF -- '-> xdg_toplevel.set_app_id("org.vostrimel.vostrimel")' <<<"$requests" || fail "no app id"
[ "$(grep -F set_min_size <<<"$requests" | tail -n 1)" = '-> xdg_toplevel.set_min_size(309, 124)' ] ||
    fail "the minimum size is not 309 x 124"
[ "$(grep -F set_max_size <<<"$requests" | tail -n 1)" = '-> xdg_toplevel.set_max_size(0, 0)' ] ||
    fail "the window has a maximum size"

"$window_tests" --gtest_filter='WaylandDesktop.*' --gtest_brief=1 ||
    { tail -n 20 "$runtime/weston.log" >&2; fail "the window tests under weston"; }
echo "wayland: the window runs natively, titled, with its app id and its size as the least"
