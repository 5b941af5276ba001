#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it with apt,
# starts the installed program on Xvfb, removes the package and checks that
# nothing of it is left behind.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
scripts/package.sh >/dev/null
deb=$(ls build-deb/vostrimel_*.deb)
lintian --fail-on error,warning "$deb" || fail "lintian"
echo "lintian: no errors or warnings in $deb"

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "package test: installing needs root or sudo; skipped"
        exit 0
    fi
    sudo=(sudo)
fi
if dpkg-query -W -f='${Status}' vostrimel 2>/dev/null | grep -q 'install ok installed'; then
    echo "package test: vostrimel is installed on this machine already; not touching it"
    exit 0
fi

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\.||')
for file in $files; do
    [ -e "$file" ] || fail "$file was not installed"
done

source scripts/xvfb-lib.sh
app=
trap 'kill $app $XVFB_PID 2>/dev/null || true' EXIT
start_xvfb
QT_QPA_PLATFORM=xcb vostrimel &
app=$!
[ -n "$(wait_for_window)" ] || fail "the installed program showed no window titled 'Vostrimel 1.12'"
kill "$app"
wait "$app" 2>/dev/null || true
app=
echo "installed: /usr/bin/vostrimel starts and shows its window"

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq vostrimel >/dev/null
if dpkg-query -W -f='${Status}' vostrimel 2>/dev/null | grep -q 'installed'; then
    fail "vostrimel is still installed"
fi
for file in $files; do
    [ ! -e "$file" ] || fail "$file is left behind"
done
[ ! -e /usr/share/doc/vostrimel ] || fail "/usr/share/doc/vostrimel is left behind"
echo "removed: nothing of the package is left"
