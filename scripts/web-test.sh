#!/usr/bin/env bash
# The web page in real browsers: builds the site (scripts/build-web.sh) and
# the native program that it is compared with, installs playwright-core and
# puppeteer-core from package-lock.json (no browser download), and drives
# Debian's Chromium and then Debian's Firefox ESR through tests/web/page_test.mjs,
# against the site served on 127.0.0.1 and opened from disk.
# Usage: scripts/web-test.sh [SCREENSHOT.png]   (e.g. docs/screenshot-web.png)
set -euo pipefail
cd "$(dirname "$0")/.."
# npm's cache where scripts/test.sh puts it, not in the home folder.
export npm_config_cache=${npm_config_cache:-${XDG_CACHE_HOME:-$HOME/.cache}/vostrimel/npm}
scripts/install-deps.sh build test web
scripts/build-web.sh
cmake --preset default >/dev/null
cmake --build --preset default --target web_expectations vostrimel-attacks
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
node tests/web/page_test.mjs build-web/site build/tests/web_expectations "$@"
node tests/web/page_test.mjs --browser=firefox build-web/site build/tests/web_expectations
