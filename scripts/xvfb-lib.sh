# Shell helpers for running the real program on Xvfb. Source this file.

# Starts Xvfb on a display it picks itself and exports DISPLAY; XVFB_PID is
# its process. Optional argument: the screen, e.g. 1024x768x24.
start_xvfb() {
    local numberFile
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1:-800x600x24}" -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 200); do
        if [ -s "$numberFile" ]; then
            export DISPLAY=:$(head -n 1 "$numberFile")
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

# Prints the id of the program's mapped window, waiting up to 20 seconds.
wait_for_window() {
    timeout 20 xdotool search --sync --onlyvisible --name '^Vostrimel 1\.12$' | head -n 1
}

# Sets LEFT, TOP, WIDTH and HEIGHT from a window's geometry on screen.
read_geometry() {
    local info
    info=$(xwininfo -id "$1")
    LEFT=$(awk '/Absolute upper-left X/{print $4}' <<<"$info")
    TOP=$(awk '/Absolute upper-left Y/{print $4}' <<<"$info")
    WIDTH=$(awk '/^  Width:/{print $2}' <<<"$info")
    HEIGHT=$(awk '/^  Height:/{print $2}' <<<"$info")
}

# Clicks the output box of the window whose client area starts at $left,$top,
# which selects the whole attack, copies it with Ctrl+C and prints the
# clipboard.
copy_attack() {
    xdotool mousemove $((left + 60)) $((top + 30)) click 1
    sleep 0.3
    xdotool key --clearmodifiers ctrl+c
    sleep 0.3
    timeout 5 xclip -o -selection clipboard | tr -d '\r'
}

# Clicks the fighter until the attack differs from $1 (two in a row can be
# the same), at most three times, and prints the attack then shown.
click_for_new_attack() {
    local attack=$1
    for _ in 1 2 3; do
        xdotool mousemove $((left + 280)) $((top + 44)) click 1
        sleep 0.3
        attack=$(copy_attack)
        [ "$attack" != "$1" ] && break
    done
    echo "$attack"
}
