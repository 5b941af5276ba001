#!/usr/bin/env bash
# Starts the real program on Xvfb and saves screenshots of its window, in
# English and in German: docs/screenshot-en.png and docs/screenshot-de.png.
# Usage: scripts/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build shots
build=${1:-build-app}
if [ ! -x "$build/vostrimel" ]; then
    cmake -S . -B "$build" -G Ninja -DVOSTRIMEL_TESTS=OFF -DVOSTRIMEL_BENCHMARKS=OFF >/dev/null
    cmake --build "$build"
fi
mkdir -p docs
scale=${SCALE:-1}

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$build/vostrimel" &
app=$!
window=$(xdotool search --sync --name '^Vostrimel 1\.12$' | head -n 1)
sleep 0.5
import -window "$window" docs/screenshot-en.png
# Select Deutsch with a real click at the centre of its option button.
read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
xdotool mousemove $((x + (72 + 20) * scale)) $((y + (104 + 9) * scale)) click 1
sleep 0.5
import -window "$window" docs/screenshot-de.png
echo "wrote docs/screenshot-en.png docs/screenshot-de.png"
