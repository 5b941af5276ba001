#!/usr/bin/env bash
# The downloads rebuild bit for bit. The Windows zip and installer (and
# the SHA256SUMS and winget manifest beside them, scripts/build-windows.sh),
# the web site (scripts/build-web.sh) and the Debian packages
# (scripts/package.sh) are built in this checkout, then once more from the
# same files in another folder, whose path holds a space, later, with another
# umask, time zone and locale, against the same Qt for Windows; both builds
# must give the same bytes, and SHA256SUMS must check.
# On a difference the second build stays in build-rebuild/ for diffoscope.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
started=$SECONDS
# Both builds take their times from the last commit.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

# Runs a build quietly; its output shows when it fails.
quietly() {
    local log
    log=$(mktemp)
    "$@" >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; fail "$*"; }
    rm -f "$log"
}
quietly scripts/build-windows.sh
quietly scripts/build-web.sh
# The Debian packages take their times from debian/changelog, as anywhere.
quietly env -u SOURCE_DATE_EPOCH scripts/package.sh

# The same files as this build's (those git tracks, uncommitted changes
# included), elsewhere: in a folder whose path holds a space, as many a home
# folder's does, and once more beside it for the Debian packages, which
# dpkg-buildpackage builds in the source folder itself.
rebuild=$PWD/build-rebuild
other="$rebuild/another folder"
rm -rf "$rebuild"
mkdir -p "$other/vostrimel" "$other/vostrimel-source"
# Where the files' times are newer than the index knows (a copied, chowned
# or touched checkout), git stash create fails once without a word: the
# index is brought up to date first.
git update-index -q --refresh >/dev/null || true
tree=$(git stash create)
git archive --format=tar "${tree:-HEAD}" | tar -xf - -C "$other/vostrimel"
git archive --format=tar "${tree:-HEAD}" | tar -xf - -C "$other/vostrimel-source"
chmod -R u+rwX,go+rX,go-w "$other/vostrimel-source"

# Another umask, time zone and locale than this one's.
umask=0002 zone=Pacific/Kiritimati locale=C.UTF-8
[ "$(umask)" != 0002 ] || umask=0022
[ "$(date +%z)" != +1400 ] || zone=America/Adak
case "$(locale 2>/dev/null | sed -n 's/^LC_CTYPE="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p')" in
*UTF-8 | *utf8) locale=C ;;
esac
(
    umask "$umask"
    export TZ=$zone LC_ALL=$locale LANG=$locale
    cd "$other/vostrimel"
    quietly scripts/build-windows.sh
    quietly scripts/build-web.sh
    cd "$other/vostrimel-source"
    quietly env -u SOURCE_DATE_EPOCH dpkg-buildpackage -us -uc
)

# What a person downloads, file by file: the two Windows downloads with their
# SHA256SUMS and winget manifest, and every file of the site.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-mingw-app/CMakeCache.txt)
downloads=("build-mingw-app/vostrimel-$version-win64.zip" "build-mingw-app/vostrimel-$version-win64-setup.exe"
    build-mingw-app/SHA256SUMS build-mingw-app/winget/Vostrimel.Vostrimel{,.installer,.locale.en-US}.yaml)
mapfile -t site < <(cd build-web/site && find . -type f | sort)
mapfile -t rebuilt_site < <(cd "$other/vostrimel/build-web/site" && find . -type f | sort)
[ "${site[*]}" = "${rebuilt_site[*]}" ] ||
    fail "the two builds made different web sites: ${site[*]} / ${rebuilt_site[*]}"
differ=()
for file in "${downloads[@]}" "${site[@]/#./build-web/site}"; do
    cmp -s "$file" "$other/vostrimel/$file" || differ+=("\"$PWD/$file\" \"$other/vostrimel/$file\"")
done
mapfile -t debs < <(cd build-deb && find . -maxdepth 1 -name '*.deb' | sed 's|^\./||' | sort)
[ ${#debs[@]} -gt 0 ] || fail "scripts/package.sh made no Debian packages"
for deb in "${debs[@]}"; do
    cmp -s "build-deb/$deb" "$other/$deb" || differ+=("\"$PWD/build-deb/$deb\" \"$other/$deb\"")
done
if [ ${#differ[@]} -gt 0 ]; then
    echo "FAIL: a second build in '$other', with umask $umask, TZ=$zone and LC_ALL=$locale," \
        "differs in:" >&2
    printf '  %s\n' "${differ[@]}" >&2
    echo "  diffoscope shows why (scripts/install-deps.sh reproducible installs it):" \
        "diffoscope ${differ[0]}" >&2
    exit 1
fi
(cd build-mingw-app && sha256sum --quiet -c SHA256SUMS) || fail "build-mingw-app/SHA256SUMS does not check"
cat build-mingw-app/SHA256SUMS
rm -rf "$rebuild"
echo "reproducible: the zip, the installer, the web site's ${#site[@]} files and the ${#debs[@]} Debian" \
    "packages are the same bytes from a second build in a folder with a space in its path, with" \
    "umask $umask, TZ=$zone and LC_ALL=$locale" \
    "($((SECONDS - started)) s)"
