#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run
cmake --preset release >/dev/null
cmake --build --preset release
exec build-app/vostrimel "$@"
