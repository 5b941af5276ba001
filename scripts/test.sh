#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a
# normal build (warnings are errors) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then checks the Debian package and the Windows
# build of the generator, and fuzzes the input rules and the composition.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build test

jobs=$(nproc)
cmake -S . -B build -G Ninja -DVOSTRIMEL_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOSTRIMEL_WERROR=ON \
    -DVOSTRIMEL_SANITIZE=address,undefined -DVOSTRIMEL_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The Debian package: lintian, then installed, started and removed with apt.
scripts/package-test.sh

# The generator on Windows: MinGW-w64 and Wine.
scripts/windows-test.sh

# Bad input: each fuzz target for a short fixed budget, so a regression fails here.
fuzz/run.sh 20
