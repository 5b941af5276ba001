#!/usr/bin/env bash
# Start-up time and peak memory of the real program against the floor, a
# minimal Qt Widgets program, both on Xvfb: the medians of RUNS runs each and
# their ratios. Usage: bench/startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
scripts/install-deps.sh build run test bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target vostrimel startup_floor startup_probe >/dev/null

source scripts/xvfb-lib.sh
# A session's runtime folder where there is none (root without a login), so
# that Qt does not warn of it at every start.
runtime=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime
fi
trap 'kill $XVFB_PID 2>/dev/null || true; [ -z "$runtime" ] || rm -rf "$runtime"' EXIT
start_xvfb 800x600x24
export QT_QPA_PLATFORM=xcb

probe=build-bench/bench/startup_probe
results=$(mktemp)
# A first run of each fills the disk cache; it is not counted.
title="Vostrimel $(build_version build-bench)"
$probe "$title" build-bench/vostrimel >/dev/null
$probe "Start-up floor" build-bench/bench/startup_floor >/dev/null
for _ in $(seq "$runs"); do
    echo "program $($probe "$title" build-bench/vostrimel)" >>"$results"
    echo "floor $($probe "Start-up floor" build-bench/bench/startup_floor)" >>"$results"
done

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
column() { awk -v k="$1" -v c="$2" '$1 == k {print $c}' "$results" | median; }
program_ms=$(column program 2)
program_kib=$(column program 3)
floor_ms=$(column floor 2)
floor_kib=$(column floor 3)
rm -f "$results"
echo "runs: $runs each, on Xvfb"
echo "time to the mapped window: program ${program_ms} ms, floor ${floor_ms} ms, ratio $(awk "BEGIN {printf \"%.3f\", $program_ms / $floor_ms}")"
echo "peak resident memory:      program ${program_kib} KiB, floor ${floor_kib} KiB, ratio $(awk "BEGIN {printf \"%.3f\", $program_kib / $floor_kib}")"
