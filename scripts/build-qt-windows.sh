#!/usr/bin/env bash
# Builds Qt for Windows (Core, Gui, Widgets and the windows platform plugin)
# with MinGW-w64 from Debian's own qt6-base source, at exactly the host's Qt
# version, once: the result lives in a cache folder outside the checkout, keyed
# by the version and the configure options, and later runs reuse it.
# The source comes through an apt configuration of the script's own (its own
# sources list, package lists and cache): /etc/apt and the host's package
# lists stay as they are, and no root is needed.
# Prints the install prefix on its last line.
# Usage: scripts/build-qt-windows.sh [--source-only DIR]
#   --source-only DIR: only fetch and unpack the Qt source into DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows qt-source

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_sql_sqlite=OFF -DFEATURE_system_zlib=OFF
)
# The key leaves out where the checkout is, so that every clone shares the cache.
key=$( (echo "$version"; printf '%s\n' "${options[@]}"; cat cmake/mingw-w64-x86_64.cmake) |
    sha256sum | cut -c1-12)
options+=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake")
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vostrimel
prefix=$cache/qt-${version%%+*}-mingw-$key
# Debian's qt6-base source, unpacked into $1: a deb-src entry made from the
# host's deb entry for this release (deb822 or one-line format, whichever apt
# has), used by apt with lists and a cache of its own.
fetch_source() {
    local apt=$work/apt
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/download"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        awk -v RS= '/Types: deb/ && /Suites:.*(bookworm|trixie)( |$)/ {print; exit}' \
            /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' \
            >"$apt/sources.list.d/qt-source.sources"
    else
        grep -hE '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' \
            >"$apt/sources.list.d/qt-source.list" || true
    fi
    [ -n "$(cat "$apt"/sources.list.d/*)" ] ||
        { echo "build-qt-windows: no Debian entry in apt's sources" >&2; exit 1; }
    local options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/sources.list.d"
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=true)
    echo "build-qt-windows: fetching Debian's qt6-base $version source (about 45 MB)" >&2
    apt-get -qq "${options[@]}" update >"$work/apt.log" 2>&1 &&
        (cd "$apt/download" && apt-get -qq "${options[@]}" source --download-only "qt6-base=$version") \
            >>"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; echo "build-qt-windows: fetching the source failed" >&2; exit 1; }
    dpkg-source -x --no-check "$apt"/download/*.dsc "$1" >"$work/dpkg-source.log" 2>&1 ||
        { cat "$work/dpkg-source.log" >&2; exit 1; }
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${1:-}" = --source-only ]; then
    fetch_source "$2"
    exit 0
fi
if [ -f "$prefix/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; then
    echo "$prefix"
    exit 0
fi

echo "build-qt-windows: building Qt for Windows once into $prefix" \
    "(about 16 minutes on 2 cores, 3 on 16; later runs reuse it)" >&2
fetch_source "$work/src"
# Times that Qt's build writes (rcc's file times among them) come from the
# source's own date, as in Debian's build of it.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$work/src/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
# Qt names some of its source files in its messages; they name them without
# the folder of this build.
cmake -S "$work/src" -B "$work/build" -G Ninja "${options[@]}" \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work/=" -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work/=" \
    -DCMAKE_INSTALL_PREFIX="$prefix.partial" >"$work/configure.log" 2>&1 ||
    { tail -n 40 "$work/configure.log" >&2; exit 1; }
# Ninja's "[done/total]" lines, every tenth of the way, on stderr.
cmake --build "$work/build" -j "$(nproc)" 2>&1 | tee "$work/build.log" |
    awk -F '[][/]' '/^\[[0-9]+\/[0-9]+\]/ && $3 > 0 && int(10 * $2 / $3) > shown {
        shown = int(10 * $2 / $3)
        printf "build-qt-windows: %d%% of %d steps\n", 10 * shown, $3 > "/dev/stderr"
    }' ||
    { grep -m 20 -B 2 -A 8 'error' "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >/dev/null
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
echo "$prefix"
