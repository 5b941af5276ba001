#!/usr/bin/env bash
# Builds Qt for Windows (Core, Gui, Widgets and the windows platform plugin)
# with MinGW-w64 from Debian's own qt6-base source, at exactly the host's Qt
# version, once: the result lives in a cache folder outside the checkout, keyed
# by the version and the configure options, and later runs reuse it.
# Prints the install prefix on its last line.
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
if [ -f "$prefix/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; then
    echo "$prefix"
    exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
work=$(mktemp -d)
sources=
cleanup() {
    rm -rf "$work"
    if [ -n "$sources" ] && [ -e "$sources" ]; then
        "${sudo[@]}" rm -f "$sources"
        "${sudo[@]}" apt-get update -qq || true
    fi
}
trap cleanup EXIT

# Debian's qt6-base source: a deb-src entry beside the existing deb entry, for
# as long as the download takes (deb822 or one-line format, whichever apt has).
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sources=/etc/apt/sources.list.d/vostrimel-qt-source.sources
    awk -v RS= '/Types: deb/ && /Suites:.*(bookworm|trixie)( |$)/ {print; exit}' \
        /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' |
        "${sudo[@]}" tee "$sources" >/dev/null
else
    sources=/etc/apt/sources.list.d/vostrimel-qt-source.list
    grep -hE '^deb ' /etc/apt/sources.list 2>/dev/null |
        sed 's/^deb /deb-src /' | "${sudo[@]}" tee "$sources" >/dev/null
fi
[ -s "$sources" ] || { echo "build-qt-windows: no Debian entry in apt's sources" >&2; exit 1; }
"${sudo[@]}" apt-get update -qq
(cd "$work" && apt-get source -qq --download-only "qt6-base=$version" >/dev/null &&
    dpkg-source -x --no-check ./*.dsc src >/dev/null)

cmake -S "$work/src" -B "$work/build" -G Ninja "${options[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix.partial" >"$work/configure.log" 2>&1 ||
    { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 ||
    { grep -m 20 -B 2 -A 8 'error' "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >/dev/null
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
echo "$prefix"
