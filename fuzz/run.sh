#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default
# 60) from its seed corpus; a crash or a broken check fails the run and leaves
# the input that found it in build-fuzz/fuzz/. Usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/install-deps.sh build fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in max_length key_filter compose words_file; do
    # New inputs go to a scratch corpus so that the seeds in the repo stay as they are.
    work=build-fuzz/fuzz/corpus-$target
    mkdir -p "$work"
    echo "fuzzing $target for ${seconds}s"
    (cd build-fuzz/fuzz && ./"${target}_fuzz" -max_total_time="$seconds" -max_len=4096 \
        -print_final_stats=1 "corpus-$target" "../../fuzz/corpus/$target" 2>&1 | tail -n 12)
done
