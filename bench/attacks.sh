#!/usr/bin/env bash
# A million attacks from vostrimel-attacks to /dev/null, with and without
# --seed, against the floor: the same bytes (a seeded run, saved first)
# written line by line through the program's own output, with no composing.
# Prints the medians of RUNS runs of each, in English and in German, and the
# ratios to the floor. Usage: bench/attacks.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
scripts/install-deps.sh build test
cmake --preset bench >/dev/null
cmake --build --preset bench --target vostrimel-attacks attacks_floor >/dev/null
program=build-bench/vostrimel-attacks
floor=build-bench/bench/attacks_floor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wall-clock milliseconds of one run of "$@" with its output to /dev/null.
milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }

echo "a million attacks to /dev/null, medians of $runs runs, $(nproc) cores of $(
    sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)"
for language in en de; do
    "$program" -n 1000000 -l "$language" --seed 1 >"$work/bytes"
    unseeded_bytes=$("$program" -n 1000000 -l "$language" | wc -c)
    for _ in $(seq "$runs"); do
        echo "plain $(milliseconds "$program" -n 1000000 -l "$language")"
        echo "seeded $(milliseconds "$program" -n 1000000 -l "$language" --seed 1)"
        echo "floor $(milliseconds "$floor" "$work/bytes")"
    done >"$work/times"
    of() { awk -v k="$1" '$1 == k {print $2}' "$work/times" | median; }
    plain_ms=$(of plain)
    seeded_ms=$(of seeded)
    floor_ms=$(of floor)
    echo "-l $language: without --seed ${plain_ms} ms ($unseeded_bytes bytes)," \
        "with --seed ${seeded_ms} ms ($(wc -c <"$work/bytes") bytes), floor ${floor_ms} ms;" \
        "ratios $(ratio "$plain_ms" "$floor_ms") and $(ratio "$seeded_ms" "$floor_ms")"
done
