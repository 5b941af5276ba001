#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a
# normal build (warnings are errors) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then checks the formatting, the Debian package
# and the Windows build of the generator, and fuzzes the input rules and the
# composition. Ends with one line that counts what passed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test
passed=0

# Runs ctest in a build directory and adds its tests to the count.
run_ctest() {
    local log
    log=$(mktemp)
    ctest --test-dir "$1" --output-on-failure -j "$(nproc)" | tee "$log"
    passed=$((passed + $(sed -nE 's/.* tests passed, 0 tests failed out of ([0-9]+)$/\1/p' "$log")))
    rm -f "$log"
}

# Runs one checking script and counts it as one test.
run_check() {
    "$@"
    passed=$((passed + 1))
}

cmake -S . -B build -G Ninja -DVOSTRIMEL_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)"
run_ctest build

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOSTRIMEL_WERROR=ON \
    -DVOSTRIMEL_SANITIZE=address,undefined -DVOSTRIMEL_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j "$(nproc)"
run_ctest build-sanitize

# The code follows the repository's .clang-format.
run_check clang-format --dry-run --Werror $(find bench examples fuzz generator tests window \
    -name '*.cpp' -o -name '*.hpp')

# The Debian package: lintian, then installed, started and removed with apt.
run_check scripts/package-test.sh

# The generator on Windows: MinGW-w64 and Wine.
run_check scripts/windows-test.sh

# Bad input: each fuzz target for a short fixed budget, so a regression fails here.
run_check fuzz/run.sh 20

echo "checks: $passed passed, 0 failed"
