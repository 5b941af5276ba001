#!/usr/bin/env bash
# A million seeded attacks from the npm package's batch call in Node.js
# (bench/npm_batch.mjs, written to /dev/null as the program writes them)
# beside vostrimel-attacks -n 1000000 --seed N >/dev/null, both pinned to one
# core, in turn, ROUNDS times, for both languages; the table gives the
# median milliseconds of each, the batch call's own, and the ratio.
# Usage: bench/npm.sh [ROUNDS]   (CPU=N picks the core, default the last one)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
cpu=${CPU:-$(($(nproc) - 1))}
scripts/install-deps.sh build bench web
cmake --preset bench >/dev/null
cmake --build --preset bench --target vostrimel-attacks >/dev/null
cmake --preset npm >/dev/null
cmake --build --preset npm >/dev/null
program=build-bench/vostrimel-attacks
seed=20270103

milliseconds() { # COMMAND...: its time, pinned, output to /dev/null
    local start=$EPOCHREALTIME
    taskset -c "$cpu" "$@" >/dev/null 2>>"$calls"
    local end=$EPOCHREALTIME
    echo $(((${end/./} - ${start/./}) / 1000))
}
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

calls=$(mktemp)
trap 'rm -f "$calls"' EXIT
echo "1000000 seeded attacks on core $cpu, $rounds rounds, node $(node --version)"
printf '%-8s %12s %12s %14s %8s\n' language native_ms node_ms batch_call_ms ratio
for language in en de; do
    native=() package=()
    : >"$calls"
    for _ in $(seq "$rounds"); do
        native+=("$(milliseconds "$program" -n 1000000 -l "$language" --seed "$seed")")
        package+=("$(milliseconds node bench/npm_batch.mjs build-npm/npm "$language" "$seed")")
    done
    n=$(printf '%s\n' "${native[@]}" | median)
    p=$(printf '%s\n' "${package[@]}" | median)
    c=$(median <"$calls")
    printf '%-8s %12s %12s %14s %8s\n' "$language" "$n" "$p" "$c" "$(awk -v p="$p" -v n="$n" 'BEGIN {printf "%.2f", p / n}')"
done
