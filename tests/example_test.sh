#!/usr/bin/env bash
# The console example as a user runs it: --help, a reproducible seed, and
# clear refusals of bad arguments.
# Usage: example_test.sh ATTACKS_PROGRAM
set -euo pipefail
attacks=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

help=$("$attacks" --help) || fail "--help exits with status $?"
grep -q '^Usage: attacks \[COUNT \[SEED\]\]$' <<<"$help" || fail "--help shows no usage: $help"
grep -q 'reproducible' <<<"$help" || fail "--help does not say what a seed does"

first=$("$attacks" 4 42)
[ "$(wc -l <<<"$first")" -eq 8 ] || fail "4 attacks in each language expected: $first"
[ "$first" = "$("$attacks" 4 42)" ] || fail "the same seed gave other attacks"
[ "$first" != "$("$attacks" 4 43)" ] || fail "another seed gave the same attacks"
grep -q -- '-' <<<"$(tail -4 <<<"$first")" || fail "no German compound in: $first"

for bad in 0 1001 x 5x "-3" "5 -1" "5 x" "5 1 2"; do
    status=0
    # shellcheck disable=SC2086 # each case is a list of arguments
    err=$("$attacks" $bad 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 2 ] || fail "attacks $bad: status $status, not 2"
    grep -q '^Usage: attacks' <<<"$err" || fail "attacks $bad: no usage hint on stderr: $err"
done
echo "example: --help, seeds and bad arguments as expected"
