#!/usr/bin/env bash
# The npm package: built with Debian's emscripten (the npm preset) and packed
# with `npm pack` into build-npm/vostrimel-VERSION.tgz; built and packed once
# more from the same files in another folder, with another umask and time
# zone, which must give the same bytes; no more than 60 KB; then installed
# from the tarball and used as its users use it (tests/npm/package_test.mjs):
# the same seeded attacks as vostrimel-attacks, in Node.js, Chromium and
# Firefox.
# Usage: scripts/npm-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
# npm's cache where scripts/test.sh puts it, not in the home folder.
export npm_config_cache=${npm_config_cache:-${XDG_CACHE_HOME:-$HOME/.cache}/vostrimel/npm}
scripts/install-deps.sh build test web
cmake --preset npm >/dev/null
cmake --build --preset npm
cmake --preset default >/dev/null
cmake --build --preset default --target vostrimel-attacks
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error

pack() { # FOLDER DESTINATION: the tarball's path
    (cd "$1" && npm pack --silent --pack-destination "$2")
}
tarball=$PWD/build-npm/$(pack build-npm/npm "$PWD/build-npm")

# The same files as this build's (those git tracks, uncommitted changes
# included), elsewhere, with another umask and time zone.
again=$PWD/build-npm-again
rm -rf "$again"
mkdir -p "$again/vostrimel"
tree=$(git stash create)
git archive --format=tar "${tree:-HEAD}" | tar -xf - -C "$again/vostrimel"
(
    umask 0002
    export TZ=Pacific/Kiritimati
    cd "$again/vostrimel"
    cmake --preset npm >/dev/null
    cmake --build --preset npm >/dev/null
)
second=$again/$(pack "$again/vostrimel/build-npm/npm" "$again")
cmp "$tarball" "$second" || fail "two builds of the package differ: $tarball $second (diffoscope shows how)"
rm -rf "$again"
size=$(stat -c %s "$tarball")
echo "npm package: $tarball, $size bytes, the same from two builds"
[ "$size" -le 61440 ] || fail "the package is $size bytes, more than 60 KB"

node tests/npm/package_test.mjs "$tarball" build/vostrimel-attacks
