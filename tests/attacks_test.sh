#!/usr/bin/env bash
# vostrimel-attacks as a person uses it: --help and --version, each bad
# option refused with one line and the usage, the options taking effect,
# seeds that repeat a run, UTF-8 without break spaces, JSON Lines, NUL
# separation, --unique, words files of one's own, a reader that leaves
# early (quiet) and a full disk (a message, status 1).
# Usage: attacks_test.sh PATH_TO_VOSTRIMEL_ATTACKS VERSION
set -uo pipefail
program=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the program; sets out, err and status.
run() {
    status=0
    "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}
usage='Usage: vostrimel-attacks [-n COUNT] [-l en|de | -w FILE] [-m 3..9] [-d] [-u] [-0]
                         [--format text|json] [--seed N]
       vostrimel-attacks --print-words en|de'
try="Try 'vostrimel-attacks --help' for more information."

run --help
[[ $status -eq 0 && -z $err ]] || fail "--help: status $status, $err"
[ "$(head -n 3 <<<"$out")" = "$usage" ] || fail "--help starts with no usage: $out"
for option in --count --language --max-length --double-words --seed --version; do
    grep -q -- "$option" <<<"$out" || fail "--help does not mention $option"
done
promise='the same seed and options give the same attacks in the same order on every platform'
tr -s ' \n' '  ' <<<"$out" | grep -q "$promise" || fail "--help does not say what a seed promises"
run --version
[[ $status -eq 0 && $out == "vostrimel-attacks $version" ]] || fail "--version: $status, $out"

# Each bad command line: status 2, nothing on stdout, the line that says what
# is wrong, the usage and where to read more. One case a line: the expected message, a tab,
# the arguments.
count='a whole number from 1 to 18446744073709551615'
length='a whole number from 3 to 9'
seed='a whole number from 0 to 18446744073709551615'
while IFS=$'\t' read -r message arguments; do
    # shellcheck disable=SC2086 # each case is a list of arguments
    run $arguments
    [ $status -eq 2 ] || fail "$arguments: status $status, not 2"
    [ -z "$out" ] || fail "$arguments: something on stdout: $out"
    expected="vostrimel-attacks: $message"$'\n'"$usage"$'\n'"$try"
    [ "$err" = "$expected" ] || fail "$arguments: stderr is '$err', not '$expected'"
done <<EOF_CASES
unknown option '--bogus'	--bogus
unknown option '-x'	-x
unknown option '--colour=red'	-n 2 --colour=red
unexpected argument 'extra'	extra
unexpected argument 'five'	-n 3 five
unexpected argument 'extra'	--help extra
unexpected argument 'extra'	extra --version
unknown option '--bogus'	--version --bogus
-n/--count needs a value: $count	-n
-n/--count needs a value: $count	-d --count
-n/--count takes $count, not 'abc'	-n abc
-n/--count takes $count, not '0'	-n 0
-n/--count takes $count, not '18446744073709551616'	--count 18446744073709551616
-n/--count takes $count, not '-5'	-n -5
-n/--count takes $count, not '5x'	--count=5x
-n/--count takes $count, not '99999999999999999999'	-n 99999999999999999999
-m/--max-length takes $length, not '2'	-m 2
-m/--max-length takes $length, not '10'	--max-length=10
-m/--max-length takes $length, not 'nine'	-m nine
-m/--max-length needs a value: $length	--max-length
-l/--language takes en or de, not 'fr'	-l fr
-l/--language takes en or de, not 'DE'	--language DE
-l/--language needs a value: en or de	-l
--seed takes $seed, not 'abc'	--seed abc
--seed takes $seed, not '-1'	--seed -1
--seed takes $seed, not '18446744073709551616'	--seed 18446744073709551616
--seed needs a value: $seed	--seed
-d/--double-words takes no value	--double-words=yes
--help takes no value	--help=all
--format takes text or json, not 'xml'	--format xml
--format needs a value: text or json	--format
-0/--null takes no value	--null=1
-u/--unique takes no value	--unique=yes
-w/--words needs a value: the name of a words file	-w
--print-words takes en or de, not 'fr'	--print-words fr
-l/--language and -w/--words do not go together: the words file holds the words	-w words.txt -l de
EOF_CASES

# What the user typed is quoted in a message: control characters, what
# reorders or breaks a line and bytes that are no UTF-8 as escapes (so none
# reaches the terminal raw), other characters as they are, an unknown short
# option as a whole character.
bad_argument() {
    local expected=$1
    shift
    run "$@"
    expected="vostrimel-attacks: $expected"$'\n'"$usage"$'\n'"$try"
    local shown # the arguments, quoted for this test's own message
    shown=$(printf '%q ' "$@")
    [[ $status -eq 2 && -z $out ]] || fail "$shown: status $status, stdout $(printf %q "$out")"
    [ "$err" = "$expected" ] || fail "$shown: stderr is $(printf %q "$err"), not $(printf %q "$expected")"
}
bad_argument "-l/--language takes en or de, not '\\033[2J\\033]0;owned\\a'" -l $'\e[2J\e]0;owned\a'
bad_argument "-n/--count takes $count, not '5\\n'" -n $'5\n'
bad_argument "-m/--max-length takes $length, not '\\t7\\r'" -m $'\t7\r'
bad_argument "unexpected argument 'it\\'s a \\\\ and \\177'" $'it\'s a \\ and \x7f'
bad_argument "unexpected argument 'K\\303se'" $'K\xc3se'
bad_argument "unexpected argument '\\302\\233[0m'" $'\xc2\x9b[0m'
bad_argument "unexpected argument 'photo\\342\\200\\256gpj.exe'" $'photo\xe2\x80\xaegpj.exe'
bad_argument "unknown option '-\\342\\200\\250'" -d$'\xe2\x80\xa8'
bad_argument "--seed takes $seed, not 'zwölf'" --seed zwölf
bad_argument "unknown option '-ä'" -ä
bad_argument "unknown option '-€'" -d€
bad_argument "unknown option '-\\377'" -d$'\xff'
bad_argument "unknown option '-\\303'" -d$'\xc3' -ä
bad_argument "unknown option '-\\033'" -$'\e'
bad_argument "unknown option '--\\344x'" $'--\xe4x'

# Good command lines, and how many attacks each gives.
while IFS=$'\t' read -r lines arguments; do
    # shellcheck disable=SC2086 # each case is a list of arguments
    run $arguments
    [[ $status -eq 0 && -z $err ]] || fail "$arguments: status $status, $err"
    [ "$(wc -l <"$work/out")" -eq "$lines" ] || fail "$arguments: not $lines lines: $out"
done <<EOF_CASES
1	
1	-n 1
3	--count=3
7	-n7
4	-n 2 -n 4
5	-dn5 -l de -m 3
2	--language=de --max-length=4 --double-words --seed=0 --count 2
2	--seed 18446744073709551615 -n 2
EOF_CASES

# No cap on the count but its type's: a reader takes what it wants.
lines=$("$program" -n 18446744073709551615 2>"$work/err" | head -n 3 | wc -l)
[[ $lines -eq 3 && ! -s "$work/err" ]] || fail "-n 18446744073709551615: $lines lines, $(cat "$work/err")"

# The defaults are the window's: the same attacks as English at length 9.
run -n 300 --seed 5
defaults=$out
run -n 300 --seed 5 -l en -m 9
[ "$out" = "$defaults" ] || fail "the defaults are not -l en -m 9"

# English has no hyphen in any word.
# Word counts: a caster has at most 2 words, an opening word 3, a middle word
# 1 and a closing word 2, so with -m 3 (at most one middle word) an English
# attack has at most 8 words, and some of 2000 with -m 9 have more.
run -n 2000
! grep -q -- '-' <<<"$out" || fail "a hyphen in English attacks: $(grep -m 1 -- - <<<"$out")"
most() { awk '{ if (NF > most) most = NF } END { print most }' <<<"$1"; }
[ "$(most "$out")" -gt 8 ] || fail "no attack longer than 8 words in 2000"
run -n 2000 -m 3
[ "$(most "$out")" -le 8 ] || fail "-m 3 gave an attack of $(most "$out") words"
grep -qvE '^[^ ]+( [^ ]+)+$' <<<"$out" && fail "empty words or stray spaces: $out"

# German: valid UTF-8 with its umlauts and ß, and no break spaces, as a copy
# from the window has them (2000 attacks of length 9 make many chains
# longer than the 25 characters at which the window breaks them).
run -n 2000 -l de
iconv -f UTF-8 -t UTF-8 <"$work/out" >/dev/null || fail "German attacks are not valid UTF-8"
for letter in ä ö Ü ß; do
    grep -q "$letter" <<<"$out" || fail "no $letter in 2000 German attacks"
done
# Only an attack without middle words (1 in 8) whose opening word is no
# compound part (14 in 40) has no hyphen: about 88 in 2000, so fewer than
# 1700 with hyphens lies more than 20 standard deviations off.
[ "$(grep -c -- '-' <<<"$out")" -gt 1700 ] || fail "German attacks without hyphen chains"
! grep -q -- '- ' <<<"$out" || fail "a break space: $(grep -m 1 -- '- ' <<<"$out")"
[ "$(awk '{ if (length($0) > most) most = length($0) } END { print most }' <<<"$out")" -gt 60 ] ||
    fail "no long German attack: are the chains cut?"

# Seeds: the same seed repeats a run, another seed or none gives another one,
# and each option takes effect under the same seed.
run -n 200 -l de -d --seed 42
seeded=$out
run -n 200 -d --seed 42 -l de
[ "$out" = "$seeded" ] || fail "the same seed gave other attacks"
for other in "--seed 43 -l de -d" "--seed 42 -d" "--seed 42 -l de" "--seed 42 -l de -d -m 5" \
    "-l de -d"; do
    # shellcheck disable=SC2086 # a list of arguments
    run -n 200 $other
    [ "$out" != "$seeded" ] || fail "$other gave the attacks of --seed 42 -l de -d"
done
run -n 50
unseeded=$out
run -n 50
[ "$out" != "$unseeded" ] || fail "two runs without a seed gave the same attacks"

# A reader that stops early: no message, with SIGPIPE as it comes and ignored.
first=$("$program" -n 1000000 2>"$work/err" | head -n 1; echo "status ${PIPESTATUS[0]}")
[ "$(wc -l <<<"$first")" -eq 2 ] || fail "head did not get one attack: $first"
[ ! -s "$work/err" ] || fail "a message for a closed pipe: $(cat "$work/err")"
grep -q '^status 141$' <<<"$first" || fail "after a closed pipe: $first"
first=$( (trap '' PIPE; "$program" -n 1000000 2>"$work/err") | head -n 1; echo "status ${PIPESTATUS[0]}")
[ ! -s "$work/err" ] || fail "a message for a closed pipe with SIGPIPE ignored: $(cat "$work/err")"
grep -q '^status 141$' <<<"$first" || fail "after a closed pipe with SIGPIPE ignored: $first"

# A full disk, at the end (one line) and midway (many): a message and status 1.
for count in 1 100000; do
    status=0
    err=$("$program" -n $count 2>&1 >/dev/full) || status=$?
    [ $status -eq 1 ] || fail "-n $count >/dev/full: status $status"
    [ "$err" = "vostrimel-attacks: cannot write to standard output: No space left on device" ] ||
        fail "-n $count >/dev/full: $err"
done
status=0
err=$("$program" --help 2>&1 >/dev/full) || status=$?
[[ $status -eq 1 && -n $err ]] || fail "--help >/dev/full: status $status, '$err'"
# JSON Lines: one object an attack, which JSON parsers read, holding the
# attack of the text line of the same seed.
run -n 3 --format json -l de --seed 7
python3 -m json.tool --json-lines <"$work/out" >/dev/null || fail "--format json does not parse: $out"
attacks=$(python3 -c 'import json, sys
for line in sys.stdin: print(json.loads(line)["attack"])' <"$work/out")
run -n 3 -l de --seed 7
[ "$attacks" = "$out" ] || fail "JSON attacks '$attacks', text '$out'"

# NUL-separated: the same attacks, as xargs -0 takes them.
nul=$("$program" -n 500 -0 --seed 3 | xargs -0 -n1 echo)
run -n 500 --seed 3
[ "$nul" = "$out" ] || fail "-0 | xargs -0 gives other attacks than text lines"

# --unique: no repeat in 100000 attacks at -m 3, where plain runs repeat many.
"$program" -n 100000 -m 3 --seed 1 | sort | uniq -d >"$work/repeats"
[ -s "$work/repeats" ] || fail "no repeat in 100000 attacks at -m 3: the check below proves nothing"
"$program" -n 100000 -m 3 -u --seed 1 >"$work/unique"
[ "$(wc -l <"$work/unique")" -eq 100000 ] || fail "-u did not print 100000 attacks"
[ -z "$(sort "$work/unique" | uniq -d)" ] || fail "-u printed a repeat"

# Words of one's own: the built-in ones, printed and read back, give the same
# attacks; a French file works.
for language in en de; do
    "$program" --print-words "$language" >"$work/$language.txt"
    run -n 1000 --words "$work/$language.txt" --seed 7 -d -m 6
    words=$out
    run -n 1000 -l "$language" --seed 7 -d -m 6
    [ "$words" = "$out" ] || fail "--print-words $language read back gives other attacks"
done

cat >"$work/fr.txt" <<'EOF_WORDS'
# Des mots à moi
[casters]
Jeanne
La Reine Margot
Éloïse
[openings]
Flamme-
Glacial
Coup de
[middle words]
feu-
glace
tonnerre
œil
[closings]
Frappe
Éclair
Coup de pied
EOF_WORDS
run -n 200 -w "$work/fr.txt" -m 4 --seed 11
[[ $status -eq 0 && -z $err ]] || fail "a French words file: status $status, $err"
[ "$(wc -l <"$work/out")" -eq 200 ] || fail "a French words file: not 200 attacks: $out"
grep -qE '^(Jeanne|La Reine Margot|Éloïse) (Flamme-|Glacial |Coup de )' <<<"$out" ||
    fail "French attacks do not start with a caster and an opening: $out"
grep -q 'Flamme-feu-' <<<"$out" || fail "a French entry ending with - did not join the next"
grep -q 'Éloïse' <<<"$out" || fail "no Éloïse in 200 French attacks"
run -n 200 -w "$work/fr.txt" -m 4 --seed 11 --format json
python3 -c 'import json, sys
casters = {"Jeanne", "La Reine Margot", "Éloïse"}
for line in sys.stdin:
    attack = json.loads(line)
    assert attack["caster"] in casters and attack["words"].endswith("fr.txt"), attack
    assert attack["attack"].startswith(attack["caster"] + " " + attack["opening"]), attack
    assert attack["attack"].endswith(attack["closing"]) and len(attack["middle"]) <= 2, attack' \
    <"$work/out" || fail "French attacks as JSON: $out"
# The example that --help gives.
example='{"attack":"Mirai Dragon Bamboo Spin Attack","caster":"Mirai","opening":"Dragon","middle":["Bamboo"],"closing":"Spin Attack","language":"en","maxLength":4,"doubleWords":false,"seed":14}'
run --seed 14 -m 4 --format json
[ "$out" = "$example" ] || fail "--seed 14 -m 4 --format json gives $out"

# Tables that give few attacks: --unique prints them all, then says so.
printf '[casters]\nA\nB\n[openings]\nc\nd\n[middle words]\ne\nf\n[closings]\ng\nh\n' >"$work/two.txt"
run -n 1000000 -m 3 -u -w "$work/two.txt" --seed 2
[ $status -eq 1 ] || fail "-u beyond what the tables give: status $status, not 1"
[ "$(sort "$work/out" | uniq | wc -l)" -eq 24 ] || fail "-u did not print all 24 attacks: $out"
[[ $err == "vostrimel-attacks: only 24 different attacks found"* ]] || fail "-u beyond: $err"

# A bad words file: one line naming the file and the line, status 2, and
# nothing printed, however many attacks were asked for.
printf '[casters]\nA\n[openings]\nB\n[middle words]\nC\n[closings]\n' >"$work/bad.txt"
while IFS=$'\t' read -r message arguments; do
    # shellcheck disable=SC2086 # each case is a list of arguments
    run $arguments
    [ $status -eq 2 ] || fail "$arguments: status $status, not 2"
    [ -z "$out" ] || fail "$arguments: something on stdout: $out"
    [ "$err" = "vostrimel-attacks: $message" ] || fail "$arguments: stderr is '$err', not '$message'"
done <<EOF_CASES
'$work/bad.txt': line 7: [closings] has no entries	-n 1000 -w $work/bad.txt
'$work/none.txt': cannot read it: No such file or directory	--words=$work/none.txt
'$work/two.txt': line 7: [middle words] has 2 different words that occur in no other and hold no space; -m 9 needs 7 without -d (a smaller -m, or -d, takes fewer)	-n 5 -w $work/two.txt
EOF_CASES

# Tables that pass the check but leave, now and then, no word to draw: the
# only closing word occurs in one of the two middle words. The attacks before
# the one that finds none are printed, then one line says which, status 2.
printf '[casters]\nA\n[openings]\nb\n[middle words]\nmx\nn\n[closings]\nx\n' >"$work/stuck.txt"
run -n 1000 -m 3 -w "$work/stuck.txt" --seed 7
[ $status -eq 2 ] || fail "no word to draw in the run: status $status, not 2"
message="vostrimel-attacks: '$work/stuck.txt': the words left no word to draw for attack \([0-9]*\): too few middle words that occur in no other, or closing words that occur in the attack"
stuck=$(sed -n "s|^$message\$|\1|p" <<<"$err")
[[ -n $stuck && $err != *$'\n'* ]] || fail "no word to draw in the run: stderr is '$err'"
[ "$stuck" -gt 1 ] || fail "no word to draw at the first attack: the check below proves nothing"
[ "$(grep -cxE 'A b (n )?x' "$work/out")" -eq $((stuck - 1)) ] ||
    fail "no word to draw at attack $stuck: not the $((stuck - 1)) attacks before it: $out"
[ "$(wc -l <"$work/out")" -eq $((stuck - 1)) ] || fail "no word to draw: more on stdout: $out"

echo "vostrimel-attacks: options, bad input, seeds, UTF-8, JSON, NUL, unique, words files," \
    "closed pipes and full disks as expected"
