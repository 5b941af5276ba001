#!/usr/bin/env bash
# Prints what a test run must leave as it found it: apt's configuration
# (/etc/apt, each file with its checksum), the installed packages and their
# versions, and the files in the home folder outside ~/.cache (each with its
# size). Compare two runs with diff:
#   scripts/host-state.sh >before; scripts/test.sh; scripts/host-state.sh >after
#   diff before after
set -euo pipefail
echo "# /etc/apt"
find /etc/apt -type f -print0 | sort -z | xargs -0 sha256sum
echo "# installed packages"
dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package} ${Version}\n' | sort
echo "# $HOME without .cache"
find "$HOME" -path "$HOME/.cache" -prune -o -type f -printf '%P %s\n' | sort
