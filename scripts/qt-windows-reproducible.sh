#!/usr/bin/env bash
# Shows that Qt for Windows builds reproducibly: scripts/build-qt-windows.sh
# twice, into two fresh cache folders (so from two unpacked sources in two
# build folders, at two times), the second with another umask, time zone and
# locale; then every DLL of the two compared byte for byte. Two builds of Qt
# take twice the time of the first run's (see docs/testing.md); the test command
# does not run this.
# Usage: scripts/qt-windows-reproducible.sh [FOLDER]
#   FOLDER: where both caches go (kept; caches already there are compared
#   again, not rebuilt); by default a temporary folder,
#   removed unless the builds differ.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${1:-}" ]; then
    top=$(realpath -m "$1")
    mkdir -p "$top"
else
    top=$(mktemp -d)
    trap 'rm -rf "$top"' EXIT
fi
build() {
    local started=$SECONDS
    XDG_CACHE_HOME=$top/$1 scripts/build-qt-windows.sh >"$top/$1.log" 2>&1 ||
        { tail -n 40 "$top/$1.log" >&2; echo "qt-windows-reproducible: build $1 failed" >&2; exit 1; }
    echo "qt-windows-reproducible: build $1 took $((SECONDS - started)) s" >&2
}
build first
(umask 0002 && export TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=C.UTF-8 && build second)

first=$(tail -n 1 "$top/first.log")
second=$(tail -n 1 "$top/second.log")
mapfile -t dlls < <(cd "$first" && find . -name '*.dll' | sort)
[ ${#dlls[@]} -gt 0 ] || { echo "qt-windows-reproducible: no DLLs in $first" >&2; exit 1; }
[ "$(cd "$second" && find . -name '*.dll' | sort)" = "$(printf '%s\n' "${dlls[@]}")" ] ||
    { echo "qt-windows-reproducible: the two builds made different sets of DLLs" >&2; exit 1; }
differ=()
for dll in "${dlls[@]}"; do
    cmp -s "$first/$dll" "$second/$dll" || differ+=("${dll#./}")
    echo "$(sha256sum <"$first/$dll" | cut -d ' ' -f 1)  ${dll#./}"
done
if [ ${#differ[@]} -gt 0 ]; then
    echo "qt-windows-reproducible: ${#differ[@]} of ${#dlls[@]} DLLs differ: ${differ[*]}" >&2
    echo "  diffoscope $first/${differ[0]} $second/${differ[0]}  shows why" >&2
    trap - EXIT
    exit 1
fi
echo "qt-windows-reproducible: the ${#dlls[@]} DLLs of both builds are the same bytes"
