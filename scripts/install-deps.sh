#!/usr/bin/env bash
# Installs the Debian packages that a step needs, only those that are missing.
# Usage: scripts/install-deps.sh GROUP...   (groups: build, test, package, windows, qt-source, memcheck, fuzz, shots)
set -euo pipefail

packages=()
for group in "$@"; do
    case "$group" in
    build) packages+=(g++ cmake ninja-build qt6-base-dev libgl-dev fonts-dejavu-core fonts-wine) ;;
    test) packages+=(clang-format googletest libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation qt6-base-private-dev desktop-file-utils appstream appstream-compose xvfb xauth xdotool xclip x11-utils x11-xkb-utils weston qt6-wayland) ;;
    package) packages+=(dpkg-dev fakeroot lintian gzip) ;;
    windows) packages+=(cmake ninja-build g++-mingw-w64-x86-64-posix wine64) ;;
    qt-source) packages+=(dpkg-dev qt6-base-dev qt6-base-dev-tools) ;;
    memcheck) packages+=(valgrind) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    shots) packages+=(xvfb xdotool x11-utils imagemagick) ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
