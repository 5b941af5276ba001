#!/usr/bin/env bash
# Installs the Debian packages that a step needs, only those that are missing,
# through sudo when not root. Nothing else on the machine is changed. apt's
# own output is shown only when it fails.
# What the build needs is listed once, as Build-Depends in debian/control.
# Usage: scripts/install-deps.sh GROUP...
#   groups: build, run, test, package, windows, qt-source, memcheck, fuzz, shots, bench, web,
#   reproducible, fresh-debian
# To add a group: one line in the table below.
set -euo pipefail
cd "$(dirname "$0")/.."

group_packages() {
    case "$1" in
    build) echo dpkg-dev g++ ;;
    run) echo fonts-dejavu-core fonts-wine qt6-translations-l10n ;;
    test) echo clang-format shellcheck libgtest-dev fonts-liberation fonts-dejavu-extra qt6-base-private-dev \
        desktop-file-utils appstream appstream-compose xvfb xauth xdotool xclip x11-utils \
        x11-xkb-utils openbox wmctrl weston qt6-wayland qt6-translations-l10n imagemagick dbus-daemon at-spi2-core \
        python3 python3-pyatspi ibus ibus-hangul ;;
    package) echo dpkg-dev fakeroot lintian autopkgtest piuparts mmdebstrap uidmap ;;
    windows) echo cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
        wine wine64 nsis icoutils fakeroot locales osslsigncode python3-yaml xvfb xauth xdotool xclip x11-utils ;;
    qt-source) echo dpkg-dev qt6-base-dev qt6-base-dev-tools ;;
    memcheck) echo valgrind ;;
    fuzz) echo clang libclang-rt-14-dev ;;
    shots) echo xvfb xauth xdotool x11-utils imagemagick ;;
    bench) echo libbenchmark-dev time ;;
    # Debian's reproducible-builds tools, without what they recommend (with
    # it, diffoscope brings hundreds of format tools and an upgrade of libc);
    # a call that names this group installs its packages so.
    reproducible) echo reprotest diffoscope-minimal faketime disorderfs ;;
    # The web page and its browser tests; a Node.js of the machine's own,
    # which brings its npm, is kept.
    web) echo cmake ninja-build emscripten chromium firefox-esr fonts-dejavu-core fonts-liberation fonts-wine \
        "$(command -v node >/dev/null || echo nodejs)" "$(command -v npm >/dev/null || echo npm)" ;;
    # A clean Debian for a run of the README's commands (scripts/fresh-debian.sh).
    fresh-debian) echo mmdebstrap ;;
    *) echo "install-deps: unknown group '$1'" >&2; return 2 ;;
    esac
}

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
# Without root, sudo must be there and let us in (it may ask for the
# password); else one line says what to run as root instead.
need_root() {
    [ ${#sudo[@]} -eq 0 ] && return 0
    command -v sudo >/dev/null && sudo -v && return 0
    printf 'install-deps: installing packages needs root, and sudo is %s; as root run: cd %q && scripts/install-deps.sh %s\n' \
        "$(if command -v sudo >/dev/null; then echo refused; else echo missing; fi)" "$PWD" "${groups[*]}" >&2
    exit 1
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Runs apt-get quietly, waiting for another apt to finish; shows apt's output
# only when it fails.
apt_get() {
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -q -y -o DPkg::Lock::Timeout=600 "$@" >"$log" 2>&1 ||
        { cat "$log" >&2; echo "install-deps: apt-get $* failed" >&2; exit 1; }
}
updated=
apt_install() {
    if [ -z "$updated" ]; then
        need_root
        apt_get update
        updated=1
    fi
    apt_get "$@"
}

groups=("$@")
packages=()
build=
lean=
for group in "$@"; do
    [ "$group" != build ] || build=1
    [ "$group" != reproducible ] || lean=1
    list=$(group_packages "$group") || exit 2
    read -r -a more <<<"$list"
    packages+=("${more[@]}")
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    # Sorted and once each, as the groups overlap.
    mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
    echo "Installing ${#missing[@]} missing Debian packages (a minute or a few, once): ${missing[*]}"
    apt_install install ${lean:+--no-install-recommends} "${missing[@]}"
fi
# The build's own packages, from debian/control.
if [ -n "$build" ] && ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    echo "Installing the build dependencies of debian/control (a minute or a few, once)"
    apt_install build-dep ./
fi
