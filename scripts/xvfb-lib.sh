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
