#!/usr/bin/env bash
# Starts the real program on Xvfb and saves screenshots of its window, in
# English and in German: docs/screenshot-en.png and docs/screenshot-de.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run shots
cmake --preset release >/dev/null
cmake --build --preset release
build=build-app
mkdir -p docs
scale=${SCALE:-1}

source scripts/xvfb-lib.sh
app=
trap 'kill $app $XVFB_PID 2>/dev/null || true' EXIT
start_xvfb 1024x768x24

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$build/vostrimel" &
app=$!
window=$(wait_for_window)
sleep 0.5
import -window "$window" docs/screenshot-en.png
# Select Deutsch with a real click at the centre of its option button.
read_geometry "$window"
xdotool mousemove $((LEFT + (72 + 20) * scale)) $((TOP + (104 + 9) * scale)) click 1
sleep 0.5
import -window "$window" docs/screenshot-de.png
echo "wrote docs/screenshot-en.png docs/screenshot-de.png"
