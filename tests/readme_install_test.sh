#!/usr/bin/env bash
# The README's install lines (as root and with sudo) install every program
# that the Debian packages ship: each package whose .install file holds a
# file in usr/bin is named on both lines.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
mapfile -t lines < <(grep -E '^ +(sudo )?apt-get install \./build-deb/' README.md)
[ ${#lines[@]} -eq 2 ] || fail "expected the README's two install lines, found: ${lines[*]}"
programs=()
for install in debian/*.install; do
    package=$(basename "$install" .install)
    grep -q '^usr/bin/' "$install" || continue
    programs+=("$package")
    for line in "${lines[@]}"; do
        grep -qF "./build-deb/${package}_" <<<"$line" || fail "the README's line '${line#"${line%%[! ]*}"}' leaves out $package"
    done
done
[ ${#programs[@]} -gt 0 ] || fail "no package ships a program"
echo "README: both install lines install ${programs[*]}"
