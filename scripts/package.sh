#!/usr/bin/env bash
# Builds the Debian source package and the binary packages of debian/control
# with dpkg-buildpackage, from the files git tracks (as they are in the
# working tree, uncommitted changes included; untracked files left out),
# exported into build-deb/vostrimel-source. The results land in build-deb/:
#   build-deb/vostrimel_VERSION.dsc, .tar.xz, _amd64.changes, _amd64.deb, ...
#   build-deb/SHA256SUMS (of the source package and the binary packages)
# Extra arguments go to dpkg-buildpackage.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
rm -rf build-deb
mkdir -p build-deb/vostrimel-source
# A commit of the working tree that touches neither it nor any branch; empty
# when nothing differs from HEAD.
# Where the files' times are newer than the index knows (a copied, chowned
# or touched checkout), git stash create fails once without a word: the
# index is brought up to date first.
git update-index -q --refresh >/dev/null || true
tree=$(git stash create)
git archive --format=tar "${tree:-HEAD}" | tar -xf - -C build-deb/vostrimel-source
# The source package keeps the files' modes: those of their kind, whatever
# the umask that tar applied.
chmod -R u+rwX,go+rX,go-w build-deb/vostrimel-source
echo "Building the Debian packages (dpkg-buildpackage, about a minute)" >&2
(cd build-deb/vostrimel-source && dpkg-buildpackage -us -uc "$@" >../dpkg-buildpackage.log 2>&1) ||
    { tail -n 40 build-deb/dpkg-buildpackage.log >&2; exit 1; }
# Checksums of the packages, in the C locale's order, for sha256sum -c.
(export LC_ALL=C && cd build-deb && sha256sum -- *.dsc *.tar.* *.deb >SHA256SUMS)
ls build-deb/*.changes build-deb/*.deb build-deb/SHA256SUMS
