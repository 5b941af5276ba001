#!/usr/bin/env bash
# A million attacks from vostrimel-attacks to /dev/null, without and with
# --seed, as JSON Lines, NUL-separated and with --unique, against two floors:
# the saved bytes of a seeded run written through the program's own output
# (attacks_floor), and a naive writer of random words
# (attacks_naive: the same four tables, a word drawn for each slot, none of the
# rules, one write per 64 KiB). All run pinned to one core, in turn, in a
# rotating order, ROUNDS times; the table gives nanoseconds a line (the
# fastest round and the median) and each one's ratio to the naive writer, to
# the saved bytes and to the text lines without --seed. Then the peak memory
# at a thousand and at ten million, and with --unique at a million.
# Usage: bench/attacks.sh [ROUNDS]
#   CPU=N picks the core (default: the last one); on a shared machine pick
#   one that nothing else is pinned to.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-21}
cpu=${CPU:-$(($(nproc) - 1))}
scripts/install-deps.sh build test bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target vostrimel-attacks attacks_floor attacks_naive >/dev/null
program=build-bench/vostrimel-attacks
floor=build-bench/bench/attacks_floor
naive=build-bench/bench/attacks_naive
lines=1000000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Nanoseconds of one run of "$@", pinned, with its output to /dev/null.
nanoseconds() {
    local start=$EPOCHREALTIME
    taskset -c "$cpu" "$@" >/dev/null
    local end=$EPOCHREALTIME
    echo $(((${end/./} - ${start/./}) * 1000))
}
# The median and the fastest of the numbers on standard input.
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
fastest() { sort -n | head -n 1; }

echo "$lines attacks to /dev/null on core $cpu, $rounds rounds, $(nproc) cores of $(
    sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)"
for language in en de; do
    "$program" -n "$lines" -l "$language" --seed 1 >"$work/bytes"
    names=(plain seeded floor naive json null unique)
    commands=("$program -n $lines -l $language"
        "$program -n $lines -l $language --seed 1"
        "$floor $work/bytes"
        "$naive $lines $language 9"
        "$program -n $lines -l $language --format json"
        "$program -n $lines -l $language -0"
        "$program -n $lines -l $language --unique")
    : >"$work/times"
    for round in $(seq 0 $((rounds - 1))); do
        for step in "${!names[@]}"; do
            i=$(((round + step) % ${#names[@]}))
            # shellcheck disable=SC2086 # each command is a list of words
            echo "${names[i]} $(nanoseconds ${commands[i]})" >>"$work/times"
        done
    done
    of() { awk -v k="$1" '$1 == k {print $2 / '"$lines"'}' "$work/times" | "$2"; }
    naive_fastest=$(of naive fastest)
    naive_median=$(of naive median)
    floor_median=$(of floor median)
    text_median=$(of plain median)
    echo
    echo "-l $language, ns a line:        fastest   median   x naive (fastest, median)   x saved bytes (median)   x text (median)"
    for name in "${names[@]}"; do
        f=$(of "$name" fastest)
        m=$(of "$name" median)
        label=$name
        case $name in
        plain) label='vostrimel-attacks' ;;
        seeded) label='vostrimel-attacks --seed 1' ;;
        floor) label='saved bytes' ;;
        naive) label='naive random words' ;;
        json) label='vostrimel-attacks --format json' ;;
        null) label='vostrimel-attacks -0' ;;
        unique) label='vostrimel-attacks --unique' ;;
        esac
        awk -v l="$label" -v f="$f" -v m="$m" -v nf="$naive_fastest" -v nm="$naive_median" \
            -v fm="$floor_median" -v tm="$text_median" \
            'BEGIN {printf "  %-32s %7.1f  %7.1f   %6.2f  %6.2f             %6.2f                 %6.2f\n", l, f, m, f / nf, m / nm, m / fm, m / tm}'
    done
done

# Peak resident memory (KiB) at a thousand and at ten million attacks.
echo
for count in 1000 10000000; do
    for language in en de; do
        kib=$(command time -f %M "$program" -n "$count" -l "$language" 2>&1 >/dev/null)
        echo "peak memory, -n $count -l $language: $kib KiB"
    done
done
for language in en de; do
    kib=$(command time -f %M "$program" -n "$lines" -l "$language" --unique 2>&1 >/dev/null)
    echo "peak memory, -n $lines -l $language --unique: $kib KiB"
done
