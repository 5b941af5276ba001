#!/usr/bin/env bash
# Installs the Debian packages that a step needs, only those that are missing.
# What the build needs is listed once, as Build-Depends in debian/control.
# Usage: scripts/install-deps.sh GROUP...
#   groups: build, run, test, package, windows, qt-source, memcheck, fuzz, shots
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
updated=
apt_install() {
    [ -n "$updated" ] || { "${sudo[@]}" apt-get update -qq; updated=1; }
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"
}

packages=()
build=
for group in "$@"; do
    case "$group" in
    build) build=1 ;;
    run) packages+=(fonts-dejavu-core fonts-wine) ;;
    test) packages+=(clang-format libgtest-dev libbenchmark-dev fonts-liberation qt6-base-private-dev desktop-file-utils appstream appstream-compose xvfb xdotool xclip x11-utils x11-xkb-utils weston qt6-wayland) ;;
    package) packages+=(dpkg-dev fakeroot lintian autopkgtest piuparts) ;;
    windows) packages+=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 nsis xvfb xdotool xclip x11-utils) ;;
    qt-source) packages+=(dpkg-dev qt6-base-dev qt6-base-dev-tools) ;;
    memcheck) packages+=(valgrind) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    shots) packages+=(xvfb xdotool x11-utils imagemagick) ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
    esac
done
[ -z "$build" ] || packages+=(dpkg-dev g++)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt_install install -y -qq "${missing[@]}"
fi
# The build's own packages, from debian/control.
if [ -n "$build" ] && ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    echo "Installing the build dependencies of debian/control"
    apt_install build-dep -y -qq ./
fi
