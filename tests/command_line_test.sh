#!/usr/bin/env bash
# The program's command line as a table of cases, with no display at all and
# on Xvfb: --help, --help-all and --version answer without a display; Qt's own
# options reach Qt; any other option or argument prints the usage and exits 2;
# a platform that Qt does not know gets Qt's own words, one that cannot start
# here one line, and only a missing display the no-graphical-session line;
# Qt's messages keep their own categories.
# Usage: command_line_test.sh PATH_TO_VOSTRIMEL VERSION
set -uo pipefail
program=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=scripts/xvfb-lib.sh
source "$(dirname "$0")/../scripts/xvfb-lib.sh"
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$runtime"' EXIT
start_xvfb 800x600x24 || fail "Xvfb did not start"

# check WHERE STATUS LINES ARGUMENTS [MUST [MUST_NOT]]: runs the program with
# ARGUMENTS (split at spaces; leading NAME=value words go to its environment)
# with no display (WHERE=none) or on Xvfb (xvfb). STATUS is its exit status,
# "window" when the window must map while the program runs on, or "running"
# when the program must still run after two seconds; LINES is the
# number of lines it must print, or "-"; MUST and MUST_NOT are extended regular
# expressions that its output (stdout and stderr) must and must not match.
check() {
    local where=$1 expected=$2 lines=$3 arguments=$4 must=${5:-} mustNot=${6:-}
    local -a environment=() words
    read -ra words <<<"$arguments"
    while [ ${#words[@]} -gt 0 ] && [[ ${words[0]} =~ ^[A-Z_]+= ]]; do
        environment+=("${words[0]}")
        words=("${words[@]:1}")
    done
    local -a run=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY XDG_RUNTIME_DIR="$runtime")
    [ "$where" = xvfb ] && run+=(DISPLAY="$DISPLAY")
    local out status
    if [ "$expected" = window ]; then
        "${run[@]}" "${environment[@]}" "$program" "${words[@]}" >"$runtime/out" 2>&1 &
        local app=$!
        if [ -n "$(wait_for_window "Vostrimel $version")" ] && kill -0 $app 2>/dev/null; then
            status=window
        else
            wait $app
            status=$?
        fi
        kill $app 2>/dev/null
        wait $app 2>/dev/null
        out=$(cat "$runtime/out")
    else
        local limit=20
        [ "$expected" = running ] && limit=2
        out=$(timeout $limit "${run[@]}" "${environment[@]}" "$program" "${words[@]}" 2>&1)
        status=$?
        [ "$expected" = running ] && [ $status -eq 124 ] && status=running
    fi
    local case="$where: vostrimel $arguments"
    [ "$status" = "$expected" ] || fail "$case: status $status, not $expected: $out"
    [ "$lines" = - ] || [ "$(grep -c '' <<<"$out")" -eq "$lines" ] ||
        fail "$case: not $lines line(s): $out"
    [ -z "$must" ] || grep -qE -- "$must" <<<"$out" || fail "$case: no /$must/ in: $out"
    [ -z "$mustNot" ] || ! grep -qE -- "$mustNot" <<<"$out" || fail "$case: /$mustNot/ in: $out"
    echo "ok: $case"
}

usage='^Usage: .*vostrimel \[options\]$'
unknown="Unknown option|Unexpected argument"
noSession='^vostrimel: no graphical session: no display could be opened for the window \(.*\)$'

# Answers without a display, whatever else stands on the command line.
check none 0 - "--help" "$usage"
check none 0 - "-h -icon x.png --bogus" "--version  +Displays version information"
check none 0 - "--help-all" "--qwindowicon <icon> +Default window icon"
check none 0 1 "--version" "^vostrimel ${version//./\\.}\$"
check none 0 1 "-platform bogus -v" "^vostrimel ${version//./\\.}\$"
# Without a display: one line, whatever the options; no advice to reinstall.
check none 1 1 "" "$noSession"
check none 1 1 "--bogus" "$noSession"
check none 1 1 "-platform wayland" "$noSession"
check none 1 1 "QT_QPA_PLATFORM=wayland;xcb" "$noSession"
# The line names the display each platform tried, as the environment gave it.
check none 1 1 "" '\(X11: DISPLAY is not set\)$'
check none 1 1 "DISPLAY=:5999" '\(X11: DISPLAY=:5999\)$'
check none 1 1 "WAYLAND_DISPLAY=w-5999 QT_QPA_PLATFORM=wayland;xcb" \
    '\(Wayland: WAYLAND_DISPLAY=w-5999; X11: DISPLAY is not set\)$'
# A platform that cannot start here, and one that Qt does not know.
check none 1 1 "-platform eglfs" '^vostrimel: the platform "eglfs" cannot start here: ' "$noSession"
check none 1 1 "-platform linuxfb" '^vostrimel: the platform "linuxfb" cannot start here: '
check xvfb 1 - "-platform bogus" 'Could not find the Qt platform plugin "bogus"' "no graphical session"
check none 1 - "-platform bogus" 'Available platform plugins are: .*xcb' "no graphical session"
# Qt's own options reach Qt, and the window opens.
check xvfb window - "-testability" 'qttestability' "$unknown"
check xvfb window - "-icon x.png -style fusion -reverse -nograb" "" "$unknown"
check xvfb window - "-platform xcb -qwindowgeometry 309x124+5+5 --session s1" "" "$unknown"
check none running - "-platform offscreen -style fusion" "" "$unknown"
# Messages that came while the window opened, with their own categories.
check xvfb window - "QT_LOGGING_RULES=qt.qpa.screen=true QT_MESSAGE_PATTERN=<%{category}>%{message}" \
    '^<qt\.qpa\.screen>' '^<qt\.qpa>'
# Anything else: the usage and status 2.
check xvfb 2 - "--bogus" "^vostrimel: Unknown option '--bogus'\.$"
check xvfb 2 - "--bogus=1 -w" "^vostrimel: Unknown option '--bogus'\.$"
check xvfb 2 - "-x" "^vostrimel: Unknown option '-x'\.$"
check xvfb 2 - "-style fusion -nope" "^vostrimel: Unknown option '-nope'\.$"
check xvfb 2 - "extra" "^vostrimel: Unexpected argument 'extra'\.$"
check xvfb 2 - "-style fusion extra" "$usage"
echo "command line: every case answers as it should"
