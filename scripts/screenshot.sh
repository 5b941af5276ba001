#!/usr/bin/env bash
# Renews the three screenshots of the README from the current sources: builds
# what changed, starts the real program on Xvfb and saves its window in
# English and in German (docs/screenshot-en.png, docs/screenshot-de.png), then
# runs scripts/windows-test.sh, whose installed Windows program under Wine
# leaves docs/screenshot-windows.png (a few minutes; the first run also builds
# Qt for Windows, see docs/testing.md). SCALE=2 takes the Linux ones at scale 2.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run shots
cmake --preset release >/dev/null
cmake --build --preset release
build="build-app"
mkdir -p docs
SCALE=${SCALE:-1}

source scripts/xvfb-lib.sh
app=
trap 'kill $app $XVFB_PID 2>/dev/null || true' EXIT
start_xvfb 1024x768x24

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$SCALE "$build/vostrimel" &
app=$!
title="Vostrimel $(build_version "$build")"
window=$(wait_for_window "$title") || { echo "screenshot: no window titled '$title'" >&2; exit 1; }
read_geometry "$window"
# Saves the window once two pictures of it 0.1 s apart are the same.
frame() { import -window "$window" rgb:- | md5sum; }
settled() { local a; a=$(frame); sleep 0.1; [ "$a" = "$(frame)" ]; }
save() { wait_until settled && import -window "$window" "$1"; }
save docs/screenshot-en.png
click deutsch
save docs/screenshot-de.png
kill "$app"
app=
echo "wrote docs/screenshot-en.png docs/screenshot-de.png"

echo "The Windows screenshot: scripts/windows-test.sh (a few minutes)"
scripts/windows-test.sh >/dev/null
cp build-mingw-app/screenshot-windows.png docs/screenshot-windows.png
echo "wrote docs/screenshot-windows.png"
