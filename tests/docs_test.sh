#!/usr/bin/env bash
# The README and the pages of docs/ as a newcomer meets them: the README fits
# about two screens (under 150 lines), every link between them reaches a file
# that is there (and a heading, where it names one), and no tracked file
# names a web address of the project's own name, which no one owns for it
# (the maintainer's mail address is no web address).
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }

lines=$(grep -c '' README.md)
[ "$lines" -lt 150 ] || fail "the README has $lines lines, not under 150"

# GitHub's anchor of a heading: lower case, spaces to hyphens, no punctuation.
anchors() {
    sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$1" | tr '[:upper:]' '[:lower:]' |
        sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}
links=0
for page in README.md docs/*.md; do
    folder=$(dirname "$page")
    while read -r target; do
        file=${target%%#*}
        anchor=${target#"$file"}
        anchor=${anchor#\#}
        [ -n "$file" ] && path=$folder/$file || path=$page
        [ -e "$path" ] || fail "$page links to $target, which is not there"
        if [ -n "$anchor" ]; then
            anchors "$path" | grep -qxF "$anchor" || fail "$page links to $target: no such heading"
        fi
        links=$((links + 1))
    done < <(grep -o '\]([^)]*)' "$page" | sed 's/^](//; s/)$//' | grep -v '^[a-z]*://')
done

if git grep -nIE '(https?://|www\.)([a-z0-9-]+\.)*vostrimel\.org' -- . ':!tests/docs_test.sh'; then
    fail "a web address of vostrimel.org, which no one owns for this project"
fi
echo "docs: the README has $lines lines; $links links between the README and docs/ reach their files"
