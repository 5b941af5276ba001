#!/usr/bin/env bash
# Runs a command of the README in a clean minimal Debian made for the run, as a
# new user's machine would be: this machine's release with nothing but its
# required and important packages, as debootstrap makes it, from the same
# Debian archive as this machine. Inside it, as root, the README's first step
# installs git, this checkout's HEAD is cloned to /root/vostrimel, and the
# command runs from there; whatever else it needs, the command must install
# itself. The Debian is thrown away afterwards.
#
# Shared with this machine, so that they are built once: ~/.cache/vostrimel
# (Qt for Windows, the Debians of the package test), and the Debian packages
# that apt downloaded (copied in before and out after, into
# ~/.cache/vostrimel/fresh-debian-debs). The clean base itself is made once
# and kept there too, named by a digest of what goes into it.
#
# Usage: scripts/fresh-debian.sh [COMMAND...]   (default: scripts/test.sh)
# Needs root, or sudo; on this machine it changes nothing but those caches
# (and installs mmdebstrap when it is missing).
set -euo pipefail
# Read whole before it runs: a checkout that changes meanwhile (a rebase)
# does not change the run.
main() {
    cd "$(dirname "$0")/.."
    [ $# -gt 0 ] || set -- scripts/test.sh
    if [ "$(id -u)" -ne 0 ]; then
        sudo -n true 2>/dev/null ||
            { echo "fresh-debian: needs root; run as root: $0 $*" >&2; exit 1; }
        exec sudo --preserve-env=CI,XDG_CACHE_HOME HOME="$HOME" "$0" "$@"
    fi
    scripts/install-deps.sh fresh-debian

    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    arch=$(dpkg --print-architecture)
    # This machine's Debian archive; no other source that it may have.
    sources=/etc/apt/sources.list.d/debian.sources
    [ -s "$sources" ] || sources=/etc/apt/sources.list
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/vostrimel
    debs=$cache/fresh-debian-debs
    mkdir -p "$cache" "$debs"

    # The base: what debootstrap makes by default (the required and important
    # packages: apt, systemd, no compiler, no fonts) and the hosts file that
    # every installed Debian has.
    base_options=(--variant=important --quiet
        "--customize-hook=printf '127.0.0.1 localhost\n::1 localhost ip6-localhost ip6-loopback\n' >\"\$1/etc/hosts\"")
    digest=$( (echo "$release $arch"; cat "$sources"; printf '%s\n' "${base_options[@]}") | sha256sum | cut -c1-12)
    base=$cache/fresh-debian-$release-$arch-$digest.tar
    if [ ! -s "$base" ]; then
        echo "fresh-debian: making the clean $release once (about a minute)" >&2
        find "$cache" -maxdepth 1 -name "fresh-debian-$release-$arch-*.tar" -delete
        mmdebstrap "${base_options[@]}" --format=tar "$release" "$base.partial" "$sources" >"$cache/fresh-debian.log" 2>&1 ||
            { tail -n 20 "$cache/fresh-debian.log" >&2; rm -f "$base.partial"; echo "fresh-debian: mmdebstrap failed" >&2; exit 1; }
        mv "$base.partial" "$base"
    fi

    # The Debian of a run that was killed; no run lasts four hours.
    find "${TMPDIR:-/var/tmp}" -maxdepth 1 -name 'vostrimel-fresh-debian.*' -mmin +240 -exec rm -rf {} +
    root=$(mktemp -d "${TMPDIR:-/var/tmp}/vostrimel-fresh-debian.XXXXXX")
    # Every mount lives in the namespace of the run and goes with it; the folder
    # is removed only when nothing is mounted below it.
    trap 'if findmnt -rn -o TARGET | grep -qF "$root"; then
        echo "fresh-debian: $root still has mounts; left in place" >&2; else rm -rf "$root"; fi' EXIT
    tar -C "$root" --numeric-owner -xpf "$base"
    # This machine's network: its name server, and the certificate authorities
    # of its own that its way out may need (ca-certificates picks them up once
    # a step installs it).
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    if [ -d /usr/local/share/ca-certificates ]; then
        cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
    fi
    find "$debs" -maxdepth 1 -name '*.deb' -exec cp -l -t "$root/var/cache/apt/archives" {} + 2>/dev/null ||
        find "$debs" -maxdepth 1 -name '*.deb' -exec cp -t "$root/var/cache/apt/archives" {} + || true
    mkdir -p "$root/root/.cache/vostrimel"
    git clone --quiet "file://$PWD" "$root/root/vostrimel"
    # What the home folder holds, without the checkout and the cache; the command
    # may add nothing to it.
    home_files() {
        find "$root/root" \( -path "$root/root/vostrimel" -o -path "$root/root/.cache/vostrimel" \) -prune \
            -o -printf '%P\n' | sort
    }
    home_files >"$root/home-before"

    status=0
    unshare --mount --pid --fork --kill-child --propagation private \
        scripts/fresh-debian-inside.sh "$root" "$cache" "$@" || status=$?

    left=$(home_files | comm -13 "$root/home-before" -)
    if [ -n "$left" ]; then
        echo "fresh-debian: FAIL: $* left in the home folder: $(tr "\n" " " <<<"$left")" >&2
        [ "$status" -ne 0 ] || status=1
    fi

    # What apt downloaded, for the next run: the packages of this run only.
    rm -rf "$debs.new"
    mkdir "$debs.new"
    find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -exec cp -l -t "$debs.new" {} + 2>/dev/null ||
        find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -exec cp -t "$debs.new" {} + || true
    rm -rf "$debs"
    mv "$debs.new" "$debs"
    exit "$status"
}
main "$@"
