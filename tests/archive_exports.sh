#!/bin/sh
# The functions that the generator's archive ARCHIVE exports, compared with the
# list that the library's page (docs/library.md) promises, between its
# "exports" markers: one more, or one fewer, fails. Used by
# tests/install_test.sh and debian/tests/consumer.
# Usage: archive_exports.sh ARCHIVE LIBRARY_PAGE
set -eu
archive=$1
page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sed -n '/^<!-- exports -->$/,/^<!-- \/exports -->$/p' "$page" |
    sed -n 's/^    \(vostrimel::.*\)$/\1/p' | sort -u >"$work/promised"
if [ ! -s "$work/promised" ]; then
    echo "archive_exports: $page promises no exports" >&2
    exit 1
fi
# Every function and object of ours that the archive defines (not the weak
# copies of inline functions, which every program using them makes too),
# without its parameter list.
nm -g -C --defined-only "$archive" | awk '$2 ~ /^[TDBR]$/ { $1 = ""; $2 = ""; print }' |
    sed -E 's/^ +//; s/\[abi:cxx11\]//g; s/\([^()]*\)( const)?$//' |
    grep '^vostrimel::' | sort -u >"$work/exported" || true
if ! cmp -s "$work/promised" "$work/exported"; then
    echo "archive_exports: $archive exports other names than $page promises" \
        "(< promised only, > exported only):" >&2
    diff "$work/promised" "$work/exported" >&2 || true
    exit 1
fi
