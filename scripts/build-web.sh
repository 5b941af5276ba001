#!/usr/bin/env bash
# Builds the web page with Debian's emscripten: a complete static site in
# build-web/site/, index.html at its top, which any static web host can serve
# as it is and which also works opened straight from disk.
# Usage: scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
# Configured once: a configuration writes site/ anew, which would relink the
# module every time; later changes to the CMake files reconfigure by themselves.
[ -f build-web/CMakeCache.txt ] || cmake --preset web >/dev/null
cmake --build --preset web
echo "site: $PWD/build-web/site/ ($(du -cb build-web/site/* | tail -n 1 | cut -f 1) bytes)"
