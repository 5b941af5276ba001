#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a desktop and
# other programs get: the full file list, valid desktop and AppStream files,
# an icon that AppStream's composer finds, the generator's archive exporting
# only its interface, and its CMake package, used by a small program of
# someone else's.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
app=org.vostrimel.vostrimel
expected=$(sort <<EOF_LIST
usr/bin/vostrimel
usr/bin/vostrimel-attacks
usr/include/vostrimel/attack_composer.hpp
usr/include/vostrimel/random_index.hpp
usr/include/vostrimel/seeded_draw.hpp
usr/include/vostrimel/utf8.hpp
usr/include/vostrimel/word_tables.hpp
usr/lib/libvostrimel-generator.a
usr/lib/cmake/VostrimelGenerator/VostrimelGeneratorConfig.cmake
usr/lib/cmake/VostrimelGenerator/VostrimelGeneratorConfigVersion.cmake
usr/lib/cmake/VostrimelGenerator/VostrimelGeneratorTargets.cmake
usr/lib/cmake/VostrimelGenerator/VostrimelGeneratorTargets-BUILD.cmake
usr/share/applications/$app.desktop
usr/share/bash-completion/completions/vostrimel-attacks
usr/share/icons/hicolor/16x16/apps/$app.png
usr/share/icons/hicolor/24x24/apps/$app.png
usr/share/icons/hicolor/32x32/apps/$app.png
usr/share/icons/hicolor/48x48/apps/$app.png
usr/share/icons/hicolor/64x64/apps/$app.png
usr/share/icons/hicolor/128x128/apps/$app.png
usr/share/icons/hicolor/256x256/apps/$app.png
usr/share/man/man1/vostrimel.1
usr/share/man/man1/vostrimel-attacks.1
usr/share/metainfo/$app.metainfo.xml
EOF_LIST
)
# The library directory and the build type's file name vary by platform and build.
installed=$(cd "$root" && find . -type f | sed 's|^\./||' |
    sed -E 's|^usr/lib/[^/]*-linux-gnu/|usr/lib/|; s|Targets-[a-z]+\.cmake$|Targets-BUILD.cmake|' | sort)
if [ "$installed" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$installed") >&2 || true
    fail "the installed files differ from the expected list"
fi

# The archive exports the interface that docs/library.md promises and nothing else:
# no test hook, no internal helper.
archive=$(find "$root/usr/lib" -name libvostrimel-generator.a)
"$source/tests/archive_exports.sh" "$archive" "$source/docs/library.md" ||
    fail "the archive exports other functions than its interface"

desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "AppStream metadata"
appstreamcli compose --no-net --prefix=/usr --result-root="$work/catalog" --origin=vostrimel \
    "$root" >"$work/compose.log" 2>&1 || { cat "$work/compose.log" >&2; fail "appstreamcli compose"; }
[ -n "$(find "$work/catalog" -path "*/icons/vostrimel/64x64/$app.png")" ] ||
    fail "appstreamcli compose found no icon"
zcat "$(find "$work/catalog" -name vostrimel.xml.gz)" | grep -q '<icon type="cached"' ||
    fail "the catalog has no cached icon"

prefix=$(find "$root/usr" -name VostrimelGeneratorConfig.cmake -printf '%h')
cmake -S "$source/tests/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$root/usr" \
    -DVostrimelGenerator_DIR="$prefix" -DVOSTRIMEL_VERSION="$version" >/dev/null ||
    fail "find_package(VostrimelGenerator $version)"
cmake --build "$work/consumer" >/dev/null || fail "building against Vostrimel::Generator"
"$work/consumer/consumer" || fail "the consumer program"
