#!/usr/bin/env bash
# The inside of scripts/fresh-debian.sh, in a mount and process namespace of
# its own: mounts what a running Debian has, enters ROOT and there runs the
# README's first step and then COMMAND from the checkout. Everything mounted
# here goes with the namespace.
# Usage (from scripts/fresh-debian.sh): fresh-debian-inside.sh ROOT CACHE COMMAND...
set -euo pipefail
root=$1 cache=$2
shift 2
# / a mount point of its own, which autopkgtest's unshare needs; /proc of the
# namespace's own processes; the machine's devices with a /dev/shm of its own.
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount -t tmpfs -o mode=755 tmpfs "$root/run"
mount --bind "$cache" "$root/root/.cache/vostrimel"
# A login's environment, not this one's.
environment=(HOME=/root USER=root LOGNAME=root SHELL=/bin/bash LANG=C.UTF-8
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM="${TERM:-dumb}")
[ -z "${CI:-}" ] || environment+=(CI="$CI")
# An X display of this machine's session reaches in through its abstract socket.
[ -z "${DISPLAY:-}" ] || environment+=(DISPLAY="$DISPLAY")
# shellcheck disable=SC2016 # expanded inside the Debian
exec chroot "$root" env -i "${environment[@]}" bash -euc '
    cd /root/vostrimel
    echo "fresh-debian: apt-get update && apt-get install -y git"
    apt-get update -q >/dev/null && apt-get install -q -y git >/dev/null
    echo "fresh-debian: $*"
    exec "$@"' - "$@"
