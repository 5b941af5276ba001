#!/usr/bin/env bash
# Endurance: a million compositions and a hundred thousand clicks with
# resident memory before and after, then the generator tests under valgrind's
# memcheck (no errors, no leaks). Usage: bench/endurance.sh [COMPOSITIONS] [CLICKS]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test bench memcheck
cmake --preset bench >/dev/null
cmake --build --preset bench --target endurance generator_tests >/dev/null
echo "endurance: ${1:-1000000} compositions and ${2:-100000} clicks (about half a minute)" >&2
build-bench/bench/endurance "${1:-1000000}" "${2:-100000}"
echo "memcheck of the generator tests (about 15 seconds):"
valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all build-bench/tests/generator_tests --gtest_brief=1 2>&1 | tail -n 5
echo "memcheck: no errors, no leaks"
