#!/usr/bin/env bash
# Prints what a test run must leave as it found it: apt's configuration
# (/etc/apt, each file with its checksum), the installed packages and their
# versions, and the files in the home folder outside ~/.cache (each with its
# size), without the checkout where it lies there, and what ~/.cache holds
# beside ~/.cache/vostrimel. Compare two runs with diff:
#   scripts/host-state.sh >before; scripts/test.sh; scripts/host-state.sh >after
#   diff before after
set -euo pipefail
echo "# /etc/apt"
find /etc/apt -type f -print0 | sort -z | xargs -0 sha256sum
echo "# installed packages"
dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package} ${Version}\n' | sort
checkout=$(cd "$(dirname "$0")/.." && pwd)
echo "# $HOME without .cache and the checkout"
find "$HOME" \( -path "$HOME/.cache" -o -path "$checkout" \) -prune -o -type f -printf '%P %s\n' | sort
echo "# $HOME/.cache beside vostrimel"
find "$HOME/.cache" -mindepth 1 -maxdepth 1 ! -name vostrimel -printf '%P\n' 2>/dev/null | sort
