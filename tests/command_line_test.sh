#!/usr/bin/env bash
# The program's command line, with no display at all: --help and --version
# answer and exit 0, an unknown option or argument prints the usage and exits
# 2, and a start without a display says so in one line and exits 1. Qt's own
# options still reach Qt.
# Usage: command_line_test.sh PATH_TO_VOSTRIMEL VERSION
set -uo pipefail
program=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$(mktemp -d)")

out=$("${nodisplay[@]}" "$program" --help 2>&1); status=$?
[ $status -eq 0 ] || fail "--help exited $status: $out"
grep -q '^Usage: .*vostrimel \[options\]$' <<<"$out" || fail "--help printed no usage: $out"
grep -q -- '--version' <<<"$out" || fail "--help lists no --version: $out"
out=$("${nodisplay[@]}" "$program" --help-all 2>&1); status=$?
[ $status -eq 0 ] && grep -q '^Usage:' <<<"$out" || fail "--help-all: $status, $out"

out=$("${nodisplay[@]}" "$program" --version 2>&1); status=$?
[ $status -eq 0 ] && [ "$out" = "vostrimel $version" ] || fail "--version: $status, $out"

for bad in --bogus -x extra; do
    out=$("${nodisplay[@]}" "$program" "$bad" 2>&1 >/dev/null); status=$?
    [ $status -eq 2 ] || fail "$bad exited $status"
    name=${bad#-}
    head -n 1 <<<"$out" | grep -qE "^vostrimel: (Unknown option|Unexpected argument) '${name#-}'" ||
        fail "$bad: $out"
    grep -q '^Usage:' <<<"$out" || fail "$bad printed no usage"
done

out=$("${nodisplay[@]}" timeout 20 "$program" 2>&1); status=$?
[ $status -eq 1 ] || fail "without a display the program exited $status: $out"
[ "$(wc -l <<<"$out")" -eq 1 ] || fail "more than one line without a display: $out"
grep -q 'no graphical session' <<<"$out" || fail "without a display: $out"
! grep -qi 'reinstall' <<<"$out" || fail "advice to reinstall: $out"

# Qt's options reach Qt: -platform offscreen opens the window off screen, and
# the program runs until it is stopped.
"${nodisplay[@]}" timeout 3 "$program" -platform offscreen -style fusion >/dev/null 2>&1
[ $? -eq 124 ] || fail "-platform offscreen did not keep the program running"
echo "command line: --help, --version, bad options and no display all answer"
