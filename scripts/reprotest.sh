#!/usr/bin/env bash
# The Debian packages under Debian's own variations: reprotest builds the
# source package (from the files git tracks, as scripts/package.sh does) twice
# on this machine, the second time with its variations, and compares the
# binary packages with diffoscope. Builds nothing into the checkout but
# build-reprotest/, where the packages of both builds stay (and diffoscope's
# report, when they differ). Two package builds: a few minutes.
# Usage: scripts/reprotest.sh [REPROTEST OPTION...]   e.g. --vary=-time
#
# Of reprotest's default variations, these do not run here:
# - user_group: it builds as another user, who must exist for it (a user of
#   our own would change /etc); pass --vary=user_group.available+=USER:GROUP
#   to name one.
# - locales: Debian 12 has only C and C.UTF-8 unless locales-all is
#   installed, so the second build's locale falls back to C.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build package reproducible >/dev/null
out=$PWD/build-reprotest
rm -rf "$out"
mkdir -p "$out/source/vostrimel"
# Where the files' times are newer than the index knows (a copied, chowned
# or touched checkout), git stash create fails once without a word: the
# index is brought up to date first.
git update-index -q --refresh >/dev/null || true
tree=$(git stash create)
git archive --format=tar "${tree:-HEAD}" | tar -xf - -C "$out/source/vostrimel"
(cd "$out/source" && dpkg-source -b vostrimel >/dev/null)
dsc=$(find "$out/source" -maxdepth 1 -name '*.dsc')
status=0
# The clock of the second build 400 days ahead, always (by default
# reprotest leaves it unfaked one time in two).
reprotest --verbosity=1 --store-dir="$out/artifacts" --vary=-user_group,time.faketimes+=+400days \
    "$@" "$dsc" -- null \
    >"$out/reprotest.log" 2>&1 || status=$?
# What varied, and the packages' checksums.
grep -E '^INFO:reprotest(\.build)?:[A-Z_]+ variation|^Reproduction|^[0-9a-f]{64} ' "$out/reprotest.log" || true
if [ "$status" -ne 0 ]; then
    tail -n 30 "$out/reprotest.log" >&2
    echo "reprotest: the packages differ or the builds failed (see $out/reprotest.log and $out/artifacts/)" >&2
    exit 1
fi
echo "reprotest: the binary packages are the same under its variations ($out/reprotest.log)"
