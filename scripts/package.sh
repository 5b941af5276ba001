#!/usr/bin/env bash
# Builds the Debian package with Debian's hardening flags: build-deb/vostrimel_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DVOSTRIMEL_TESTS=OFF -DVOSTRIMEL_BENCHMARKS=OFF >/dev/null
cmake --build build-deb
(cd build-deb && cpack -G DEB >/dev/null)
ls build-deb/vostrimel_*.deb
