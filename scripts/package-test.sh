#!/usr/bin/env bash
# Builds the Debian source package and the binary packages of debian/control
# and checks them, installing nothing on this machine:
# - lintian over the source package and every binary package;
# - piuparts installs, removes and purges the binary packages together in a
#   clean Debian of this machine's release, and finds nothing left behind;
# - autopkgtest runs the packages' own tests (debian/tests) against them in a
#   throwaway Debian (its unshare backend), unpacked afresh for each test.
# Both Debians are tarballs built once and kept in ~/.cache/vostrimel, as Qt
# for Windows is. piuparts and the tarballs need root, or sudo; without either
# the script exits 77 (skipped) after lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
scripts/install-deps.sh package
scripts/package.sh >/dev/null

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
out=build-deb
# The binary packages that debian/control lists, whatever their number.
mapfile -t packages < <(sed -n 's/^Package: *//p' debian/control)
debs=()
for package in "${packages[@]}"; do
    deb=$(find "$out" -maxdepth 1 -name "${package}_${version}_*.deb" | head -n 1)
    [ -n "$deb" ] || fail "no $package package in $out"
    debs+=("$PWD/$deb")
done
lintian --pedantic --info --fail-on error,warning "$out/vostrimel_${version}_$arch.changes" ||
    fail "lintian"
echo "lintian: no errors or warnings in the source package and the ${#debs[@]} binary packages"
# The window uses Qt's private interface: it depends on the exact Qt build.
abi=$(dpkg-query -W -f='${Provides}' libqt6core6 | grep -o 'qt6-base-abi (= [^)]*)')
window_depends=$(dpkg-deb -f "$out/vostrimel_${version}_$arch.deb" Depends)
[[ $window_depends == *"$abi"* ]] || fail "the window's package does not depend on $abi: $window_depends"
echo "the window's package depends on $abi"

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "package test: piuparts and the test Debians need root or sudo; skipped"
        exit 77
    fi
    sudo=(sudo)
fi
# autopkgtest's unshare makes / private in a mount namespace of its own,
# which fails ("cannot change root filesystem propagation") where / is no
# mount point: in a chroot whose folder is not one.
"${sudo[@]}" unshare --mount --propagation private true 2>/dev/null ||
    fail "autopkgtest cannot run here: / is not a mount point (in a chroot, bind-mount its folder onto itself before entering it: mount --bind DIR DIR)"
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null ||
    true)
[ -n "$mirror" ] || mirror=$(awk '/^deb / {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
mirror=${mirror:-http://deb.debian.org/debian}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vostrimel
mkdir -p "$cache"
work=$(mktemp -d)
trap '"${sudo[@]}" rm -rf "$work"' EXIT

# Install, remove and purge in a clean Debian: no file left behind, none
# changed that belongs to another package. The base is debootstrapped once and
# renewed after a month.
base=$cache/piuparts-$release-$arch.tar.gz
find "$cache" -maxdepth 1 -name "$(basename "$base")" -mtime +30 -delete
if [ -s "$base" ]; then
    reuse=(--basetgz="$base")
else
    echo "package test: building the clean Debian for piuparts once (about 2 minutes)" >&2
    reuse=(--save="$base.partial")
fi
"${sudo[@]}" piuparts --no-upgrade-test --tmpdir="$work" -d "$release" -m "$mirror" "${reuse[@]}" \
    "${debs[@]}" >"$out/piuparts.log" 2>&1 ||
    { grep -E 'ERROR|FAIL' "$out/piuparts.log" | tail -n 20 >&2; fail "piuparts (see $out/piuparts.log)"; }
if [ -f "$base.partial" ]; then
    "${sudo[@]}" chown "$(id -u):$(id -g)" "$base.partial"
    mv "$base.partial" "$base"
fi
grep -E 'PASS: All tests' "$out/piuparts.log" | sed -E 's/^[0-9m.s]+ INFO: /piuparts: /'

# The packages' own tests, in a Debian that already holds what they need: the
# tests' dependencies and the packages' own, so that nothing is downloaded per
# test. Its name holds a digest of that list; a new list builds a new one.
ours=" ${packages[*]} "
needed=()
while read -r dependency; do
    case "$ours" in *" $dependency "*) continue ;; esac
    needed+=("$dependency")
done < <({
    sed -n 's/^Depends: *//p' debian/tests/control
    for deb in "${debs[@]}"; do dpkg-deb -f "$deb" Depends; done
    # What autopkgtest itself installs into the testbed.
    echo apt-utils
} | tr ',' '\n' | sed -E 's/\|.*//; s/\(.*\)//; s/:any//; s/^ *//; s/ *$//' | grep -v '^$' |
    grep -v '^@' | sort -u)
digest=$( (echo "$release $mirror"; printf '%s\n' "${needed[@]}") | sha256sum | cut -c1-12)
testbed=$cache/autopkgtest-$release-$arch-$digest.tar
if [ ! -s "$testbed" ]; then
    echo "package test: building the Debian for autopkgtest once (about a minute)" >&2
    rm -f "$cache"/autopkgtest-"$release"-"$arch"-*.tar
    "${sudo[@]}" mmdebstrap --quiet --variant=apt --skip=cleanup/apt/lists \
        --include="$(IFS=,; echo "${needed[*]}")" "$release" "$work/testbed.tar" "$mirror" \
        >"$out/mmdebstrap.log" 2>&1 || { tail -n 20 "$out/mmdebstrap.log" >&2; fail "mmdebstrap"; }
    "${sudo[@]}" chown "$(id -u):$(id -g)" "$work/testbed.tar"
    mv "$work/testbed.tar" "$testbed"
fi

# autopkgtest's unshare backend maps ids from /etc/subuid (unshare
# --map-auto), where root has no entry ("no line matching user root"); root
# needs no user namespace, so for root this unshare leaves the mapping out and
# keeps the namespaces for mounts, processes and the root folder.
mkdir "$work/bin"
cat >"$work/bin/unshare" <<'EOF'
#!/bin/sh
[ "$(id -u)" -eq 0 ] || exec /usr/bin/unshare "$@"
for argument; do
    shift
    case $argument in --map-auto | --map-root-user | --user) ;; *) set -- "$@" "$argument" ;; esac
done
exec /usr/bin/unshare "$@"
EOF
chmod +x "$work/bin/unshare"
rm -rf "$out/autopkgtest"
status=0
"${sudo[@]}" env PATH="$work/bin:$PATH" autopkgtest --output-dir="$out/autopkgtest" \
    "${debs[@]}" "$out/vostrimel-source/" -- unshare --tarball "$testbed" --prefix "$work/" \
    >"$out/autopkgtest.log" 2>&1 || status=$?
# Yours, not root's, like the rest of build-deb/.
"${sudo[@]}" chown -R "$(id -u):$(id -g)" "$out/autopkgtest"
[ "$status" -eq 0 ] ||
    { tail -n 30 "$out/autopkgtest.log" >&2; fail "autopkgtest (see $out/autopkgtest.log and $out/autopkgtest/)"; }
mapfile -t tests < <(sed -n 's/^Tests: *//p' debian/tests/control | tr -s ', ' '\n' | grep -v '^$')
for test in "${tests[@]}"; do
    grep -qE "^$test +PASS" "$out/autopkgtest.log" || fail "autopkgtest: $test did not pass"
done
echo "autopkgtest: ${tests[*]} passed in a throwaway Debian"
