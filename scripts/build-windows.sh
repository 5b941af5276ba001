#!/usr/bin/env bash
# Builds what a Windows person downloads, into build-mingw-app/: the program
# built with MinGW-w64 against Qt for Windows (built once into a cache by
# scripts/build-qt-windows.sh), packed by CPack as the portable zip and the
# NSIS installer, with SHA256SUMS and the winget manifest beside them:
#   build-mingw-app/vostrimel-VERSION-win64.zip
#   build-mingw-app/vostrimel-VERSION-win64-setup.exe
#   build-mingw-app/SHA256SUMS (for sha256sum -c)
#   build-mingw-app/winget/Vostrimel.Vostrimel*.yaml
# Given a certificate (VOSTRIMEL_SIGNING_PKCS12 and the rest, see
# packaging/windows/sign.cmake) it signs both programs, the uninstaller and
# the installer, and the sums and the manifest are those of the signed files.
# Every build of one commit gives the same bytes: times come from
# SOURCE_DATE_EPOCH, by default the last commit's date (outside a git
# checkout it must be given).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows
qt=$(scripts/build-qt-windows.sh | tail -n 1)
# A build folder that found another Qt (of an older cache key) starts afresh.
fresh=()
grep -qsxF "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" build-mingw-app/CMakeCache.txt || fresh=(--fresh)
cmake --preset mingw "${fresh[@]}" -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" >/dev/null
cmake --build --preset mingw
# Under fakeroot, as dpkg-buildpackage packs: the zip names root as the owner
# of its files, not whoever builds it.
(cd build-mingw-app && fakeroot cpack -G "ZIP;NSIS" >cpack.log) ||
    { cat build-mingw-app/cpack.log >&2; echo "build-windows: cpack failed" >&2; exit 1; }
