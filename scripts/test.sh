#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a
# normal build (warnings are errors) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then checks the formatting, builds and checks
# the Debian packages, builds the program for Windows and runs it under Wine,
# and fuzzes the input rules and the composition. Ends with one line that
# counts what passed, failed and was skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test
passed=0
skipped=0

# Runs ctest in a build directory and adds its tests to the counts.
run_ctest() {
    local log
    log=$(mktemp)
    ctest --test-dir "$1" --output-on-failure -j "$(nproc)" | tee "$log"
    local total skips
    total=$(sed -nE 's/.* tests passed, 0 tests failed out of ([0-9]+)$/\1/p' "$log")
    skips=$(grep -c '(Skipped)$' "$log" || true)
    passed=$((passed + total - skips))
    skipped=$((skipped + skips))
    rm -f "$log"
}

# Runs one checking script and counts it as one test; status 77 means skipped.
run_check() {
    local status=0
    "$@" || status=$?
    case $status in
    0) passed=$((passed + 1)) ;;
    77) skipped=$((skipped + 1)) ;;
    *) echo "FAILED: $*" >&2; echo "checks: $passed passed, 1 failed, $skipped skipped"; exit 1 ;;
    esac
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

# The Debian packages: built, lintian, installed, their own tests, removed.
run_check scripts/package-test.sh

# The program for Windows: built against Qt for Windows, packed, run under Wine.
run_check scripts/windows-test.sh

# Bad input: each fuzz target for a short fixed budget, so a regression fails here.
run_check fuzz/run.sh 20

echo "checks: $passed passed, 0 failed, $skipped skipped"
