#!/usr/bin/env bash
# Builds the Debian source package and both binary packages and checks them
# with lintian; piuparts installs and purges them in a clean Debian chroot;
# then they are installed here, the packages' own tests (autopkgtest,
# debian/tests) run against them, and they are removed again, leaving nothing.
# Exits 77 when it may not install here (no root or sudo, or Vostrimel is
# installed on this machine already), after the build and lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
scripts/package.sh >/dev/null
changes=build-deb/vostrimel_1.12_amd64.changes
debs=(build-deb/vostrimel_1.12_amd64.deb build-deb/libvostrimel-generator-dev_1.12_amd64.deb)
lintian --pedantic --info --fail-on error,warning "$changes" || fail "lintian"
echo "lintian: no errors or warnings in the source package and both binary packages"

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "package test: installing needs root or sudo; skipped"
        exit 77
    fi
    sudo=(sudo)
fi
# Install and purge in a clean chroot of this machine's Debian release and
# mirror: no file left behind, none changed that belongs to another package.
mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null ||
    awk '/^deb / {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
"${sudo[@]}" piuparts --no-upgrade-test -d "$(. /etc/os-release && echo "$VERSION_CODENAME")" \
    ${mirror:+-m "$mirror"} "${debs[@]}" >build-deb/piuparts.log 2>&1 ||
    { grep -E 'ERROR|FAIL' build-deb/piuparts.log | tail -n 20 >&2; fail "piuparts"; }
grep -E 'PASS: All tests' build-deb/piuparts.log | sed -E 's/^[0-9m.s]+ INFO: /piuparts: /'

for package in vostrimel libvostrimel-generator-dev; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        echo "package test: $package is installed on this machine already; not touching it"
        exit 77
    fi
done

files=$(for deb in "${debs[@]}"; do dpkg-deb -c "$deb"; done | awk '$1 !~ /^d/ {print $6}' |
    sed 's|^\.||')
remove() {
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq \
        vostrimel libvostrimel-generator-dev >/dev/null 2>&1 || true
}
trap remove EXIT
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${debs[@]/#/./}" >/dev/null

# debian/tests against the installed packages, on this machine.
"${sudo[@]}" autopkgtest --no-built-binaries --output-dir=build-deb/autopkgtest \
    build-deb/vostrimel-source -- null >build-deb/autopkgtest.log 2>&1 ||
    { tail -n 30 build-deb/autopkgtest.log >&2; fail "autopkgtest"; }
passes=$(grep -E '^(consumer|window) +PASS' build-deb/autopkgtest.log | sort -u)
echo "autopkgtest: ${passes//$'\n'/ }"
[ "$(wc -l <<<"$passes")" -eq 2 ] || fail "autopkgtest did not pass both tests"

remove
trap - EXIT
for package in vostrimel libvostrimel-generator-dev; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'installed'; then
        fail "$package is still installed"
    fi
done
for file in $files; do
    [ ! -e "$file" ] || fail "$file is left behind"
done
for dir in /usr/share/doc/vostrimel /usr/share/doc/libvostrimel-generator-dev \
    /usr/include/vostrimel; do
    [ ! -e "$dir" ] || fail "$dir is left behind"
done
echo "removed: nothing of either package is left here"
