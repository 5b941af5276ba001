#!/usr/bin/env bash
# The bash completion of vostrimel-attacks, given the words as bash splits
# them (at "=" too, which is in bash's COMP_WORDBREAKS), and its agreement
# with --help and the manual page: the same options, the same values.
# Usage: attacks_completion_test.sh COMPLETION PROGRAM MANUAL_PAGE_SOURCE
set -uo pipefail
completion=$1
program=$2
manual=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=/dev/null
. "$completion"

# What completing the last of `words` offers, sorted, on one line.
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _vostrimel_attacks
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

options='--count --double-words --format --help --language --max-length --null --print-words --seed
--unique --version --words -0 -d -l -m -n -u -w'
options=${options//$'\n'/ }
# One case a line: what is offered (- for nothing), a tab, the words (the last
# is the one completed, "" for an empty one).
while IFS=$'\t' read -r expected words; do
    read -ra words <<<"$words"
    [ "${words[-1]}" = '""' ] && words[-1]=''
    [ "$expected" = - ] && expected=''
    got=$(offers "${words[@]}")
    [ "$got" = "$expected" ] || fail "completing '${words[*]}' offers '$got', not '$expected'"
done <<EOF_CASES
$options	vostrimel-attacks ""
--count --format --help --language --max-length --null --print-words --seed --unique --version --words -0 -l -m -n -u -w	vostrimel-attacks -d ""
--count --double-words --format --help --language --null --print-words --seed --unique --version --words -0 -d -l -n -u -w	vostrimel-attacks --max-length=4 ""
-	vostrimel-attacks --double-words -d
--language	vostrimel-attacks --l
de en	vostrimel-attacks -l ""
de	vostrimel-attacks --language d
de en	vostrimel-attacks --language =
de	vostrimel-attacks --language = d
3 4 5 6 7 8 9	vostrimel-attacks -m ""
3 4 5 6 7 8 9	vostrimel-attacks --max-length =
7	vostrimel-attacks -d --max-length = 7
-	vostrimel-attacks -n ""
-	vostrimel-attacks --count =
-	vostrimel-attacks --seed = 4
-	vostrimel-attacks -- ""
-	vostrimel-attacks -- -
-	vostrimel-attacks -d -- -n 3 -
--count --double-words --format --help --null --print-words --seed --unique --version --words -0 -d -n -u -w	vostrimel-attacks -l de -m 5 ""
json text	vostrimel-attacks --format ""
json	vostrimel-attacks --format = j
de en	vostrimel-attacks --print-words ""
--count --double-words --format --help --language --max-length --print-words --seed --version --words -d -l -m -n -w	vostrimel-attacks -u -0 ""
EOF_CASES

# A words file is completed as a file name.
mkdir -p "$work/words" && : >"$work/words/fr.txt"
got=$(cd "$work" && offers vostrimel-attacks -w words/f)
[ "$got" = "words/fr.txt" ] || fail "completing '-w words/f' offers '$got', not 'words/fr.txt'"
got=$(cd "$work" && offers vostrimel-attacks --words = words/f)
[ "$got" = "words/fr.txt" ] || fail "completing '--words = words/f' offers '$got'"

# Where "=" splits no word (COMP_WORDBREAKS without it), the value comes
# with its option.
got=$(offers vostrimel-attacks --language=)
[ "$got" = "--language=de --language=en" ] || fail "completing '--language=' as one word: '$got'"

# --help, the manual page and the completion name the same long options.
help=$("$program" --help) || fail "--help failed"
completed=$(offers vostrimel-attacks --)
in_help=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u | tr '\n' ' ' | sed 's/ $//')
in_manual=$(grep -o -- '\\-\\-[a-z][a-z\\-]*' "$manual" | sed 's/\\//g' | sort -u | tr '\n' ' ' |
    sed 's/ $//')
[ "$in_help" = "$completed" ] || fail "--help names '$in_help', completion '$completed'"
[ "$in_manual" = "$completed" ] || fail "the manual page names '$in_manual', completion '$completed'"
# The ranges that --help gives, the manual page gives too.
for range in '1 to 18446744073709551615' '0 to 18446744073709551615' '3..9' \
    '1 to 255 entries' '23 characters'; do
    grep -q -- "$range" <<<"$help" || fail "--help does not say '$range'"
    grep -q -- "$range" "$manual" || fail "the manual page does not say '$range'"
done
echo "vostrimel-attacks completion: options, values after a space or '=', nothing after --;" \
    "the same options as --help and the manual page"
