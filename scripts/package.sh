#!/usr/bin/env bash
# Builds the Debian source package and both binary packages (vostrimel and
# libvostrimel-generator-dev) with dpkg-buildpackage, from a copy of the
# checkout in build-deb/, where the results land:
#   build-deb/vostrimel_1.12.dsc, .tar.xz, _amd64.changes, _amd64.deb, ...
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build package
rm -rf build-deb
mkdir -p build-deb/vostrimel-source
# Everything but the build trees and the repository itself.
tar --exclude='./build*' --exclude=./.git --exclude=./out -cf - . |
    tar -xf - -C build-deb/vostrimel-source
(cd build-deb/vostrimel-source && dpkg-buildpackage -us -uc >../dpkg-buildpackage.log 2>&1) ||
    { tail -n 40 build-deb/dpkg-buildpackage.log >&2; exit 1; }
ls build-deb/*.changes build-deb/*.deb
