#!/usr/bin/env bash
# The version is written once, in CMake's project(); the program takes it from
# there (its title and --version, which the window and command-line tests
# check). The records that cannot take it from the build must agree with it:
# the newest entry of debian/changelog and the newest release of the AppStream
# metadata.
# Usage: version_test.sh SOURCE_DIR VERSION
set -euo pipefail
source=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

changelog=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
# The upstream part: no epoch, no Debian revision.
changelog=${changelog#*:}
changelog=${changelog%-*}
[ "$changelog" = "$version" ] ||
    fail "debian/changelog's newest entry is $changelog, the project's version $version"

metainfo=$(grep -m 1 -oE '<release version="[^"]*"' \
    "$source/packaging/org.vostrimel.vostrimel.metainfo.xml" | cut -d '"' -f 2)
[ "$metainfo" = "$version" ] ||
    fail "the metainfo's newest release is $metainfo, the project's version $version"
echo "version: $version in CMake, debian/changelog and the AppStream metadata"
