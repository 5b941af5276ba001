#!/usr/bin/env bash
# What can be proved of Windows here: the generator, standard C++ only,
# compiles with MinGW-w64; a console program built from it composes attacks in
# both languages under Wine, umlauts intact; the program's .rc compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
scripts/install-deps.sh windows

cmake -S . -B build-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=-static -DVOSTRIMEL_WINDOW=OFF -DVOSTRIMEL_TESTS=OFF \
    -DVOSTRIMEL_BENCHMARKS=OFF -DVOSTRIMEL_WERROR=ON >/dev/null
cmake --build build-mingw
x86_64-w64-mingw32-windres build-mingw/vostrimel.rc -O coff -o build-mingw/vostrimel.res.o ||
    fail "windres"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
output=$(WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= \
    timeout 300 wine build-mingw/examples/attacks.exe 100 2>"$prefix/wine.log" | tr -d '\r') ||
    { cat "$prefix/wine.log" >&2; fail "attacks.exe did not run under Wine"; }
echo "$output" | head -n 3
[ "$(echo "$output" | wc -l)" -eq 200 ] || fail "expected 200 attacks from Wine, got: $output"
iconv -f UTF-8 -t UTF-8 <<<"$output" >/dev/null || fail "the output is not valid UTF-8"
german=$(echo "$output" | tail -n 100)
grep -q -- '-' <<<"$german" || fail "no German hyphen chains"
# A hundred German attacks draw some of these words; each must arrive intact.
grep -qE 'Höllen-|Überschall-|Käse-|Bären-|Phönix-|Stoß|Gnadenstoß' <<<"$german" ||
    fail "no German word with an umlaut or ß arrived intact"
if grep -q -- '-' <<<"$(echo "$output" | head -n 100)"; then
    fail "English attacks with hyphens"
fi
echo "windows: the generator runs under Wine in both languages"
