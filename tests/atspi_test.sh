#!/usr/bin/env bash
# The real program as a screen reader meets it: on Xvfb, with a session bus
# and an accessibility bus of the test's own, Qt's AT-SPI bridge on,
# tests/atspi_client.py asking both boxes what screen readers ask, and
# tests/atspi_calls.py sending every object malformed calls.
# Usage: atspi_test.sh PATH_TO_VOSTRIMEL VERSION
set -euo pipefail
program=$1
title="Vostrimel $2"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A session bus of its own, which starts the accessibility bus when asked,
# and a runtime folder of its own for that bus's socket: without one it is
# ~/.cache/at-spi/bus, where the accessibility bus of any other session
# (another test's, a desktop's) replaces it or removes it on its way out.
if [ -z "${VOSTRIMEL_ATSPI_SESSION:-}" ]; then
    runtime=$(mktemp -d)
    status=0
    VOSTRIMEL_ATSPI_SESSION=1 XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$0" "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
fi
source "$(dirname "$0")/../scripts/xvfb-lib.sh"
app=
log=$(mktemp)
trap 'kill $app $XVFB_PID 2>/dev/null || true; rm -f "$log"' EXIT
start_xvfb 800x600x24 || fail "Xvfb did not start"
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" 2>"$log" &
app=$!
wait_for_window "$title" >/dev/null || fail "no window titled '$title'"
# Debian's Python, which has pyatspi.
timeout 120 /usr/bin/python3 "$(dirname "$0")/atspi_client.py" || { cat "$log" >&2; fail "a screen reader's question"; }
# Then what else any program of the user can send: malformed calls.
timeout 100 /usr/bin/python3 "$(dirname "$0")/atspi_calls.py" || { cat "$log" >&2; fail "a malformed call"; }
kill -0 "$app" 2>/dev/null || { cat "$log" >&2; fail "the program ended"; }
