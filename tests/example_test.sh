#!/usr/bin/env bash
# The example a library user copies, as they run it: an English and a German
# attack, then the seeded one, which is the attack vostrimel-attacks gives for
# the same seed (both without the break spaces that the window shows).
# Usage: example_test.sh ATTACKS_PROGRAM [VOSTRIMEL_ATTACKS]
set -euo pipefail
attacks=$1
cli=${2:-}
fail() { echo "FAIL: $*" >&2; exit 1; }

output=$("$attacks") || fail "the example exits with status $?"
[ "$(wc -l <<<"$output")" -eq 3 ] || fail "three attacks expected: $output"
iconv -f UTF-8 -t UTF-8 <<<"$output" >/dev/null || fail "not UTF-8: $output"
while IFS= read -r line; do
    [[ $line =~ ^[^\ ]+.*\ [^\ ]+$ ]] || fail "not a caster and words: '$line'"
done <<<"$output"
english=$(sed -n 1p <<<"$output")
grep -q -- '-' <<<"$english" && fail "an English attack with a hyphen: $english"
seeded=$(sed -n 3p <<<"$output")
[ "$seeded" = "$("$attacks" | sed -n 3p)" ] || fail "the seed gave another attack the second time"
if [ -n "$cli" ]; then
    want=$("$cli" -l de --seed 42)
    [ "$seeded" = "$want" ] ||
        fail "the seeded attack '$seeded' is not vostrimel-attacks' '$want'"
fi
echo "example: an attack in each language and the seeded one as expected"
