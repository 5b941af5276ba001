#!/usr/bin/env bash
# The program for Windows, proved under Wine on Xvfb:
# - the generator alone, standard C++ only (the library's example), composes
#   attacks in both languages under Wine, the seeded one byte for byte as on Linux;
# - vostrimel-attacks.exe, alone and as installed: in a console the umlauts
#   show right, redirected it writes the bytes of Linux (tests/attacks_wine_test.sh);
# - the window, built against Qt for Windows (built once from Debian's Qt
#   source into a cache, scripts/build-qt-windows.sh), packed by CPack as a
#   portable zip and an NSIS installer, build-mingw-app/vostrimel-*-win64*;
# - the program carries its application manifest and an icon of BMP frames
#   (16 to 64 px, 20 and 40 too, the 16 px one drawn for its size) with a
#   PNG only at 256 px, vostrimel-attacks.exe its version and manifest, all
#   of them for Windows 10 and 11, their PE headers too; the installer asks
#   for no elevation and refuses an older Windows with a message;
# - unsigned by default; packed with a throwaway certificate, the programs,
#   the installer and the uninstaller it installs carry signatures that
#   verify (osslsigncode), and SHA256SUMS and the winget manifest beside
#   them are of the signed files; the winget manifest names the installer's
#   SHA-256, version and Apps & features entry, and its switches for every
#   user install for every user;
# - beside the programs THIRD-PARTY-LICENSES.txt (Qt's LGPL-3, what Qt
#   bundles, the MinGW runtime, where Qt's source is), also on the licence
#   page after ours, and Qt's German translation;
# - in a fresh Wine prefix the installer, clicked through page by page,
#   installs for the user alone (%LOCALAPPDATA%\Programs, HKCU), shows the
#   orange icon in its title bar and in Add/Remove Programs, installs over
#   itself, and for all users only when asked (/ALLUSERS); our own welcome
#   text, no web address; one installation at a time (the other kind is
#   refused, a plain run updates the one there is); Browse appends
#   \Vostrimel and the size recorded is that of our files alone; in German
#   where Windows is German;
# - the installed program opens its 309 x 124 window, a real click on the
#   fighter changes the attack, Deutsch shows the German captions, Ctrl+C
#   copies the attack to the X clipboard, the arrow keys go round the option
#   buttons, the context menu speaks German in a German session; every
#   caption fits at 96, 120 and
#   144 dpi; a screenshot lands in build-mingw-app/screenshot-windows.png;
# - with the program running, in either install mode, updating and
#   uninstalling change nothing: silently with status 2, interactively the
#   uninstaller asks to close it and goes on with Retry; an uninstall that
#   cannot remove a file of ours keeps its entry and ends with status 2;
# - the licence page informs (Next); the finish page starts the program
#   through the shell, not as the installer's child; the uninstaller's title
#   is whole, without a trailing space, to its end, in English and German;
# - the uninstaller leaves no file, folder or key of ours, and the unzipped
#   folder runs too;
# - nothing lands in the home folder of whoever runs this (Wine's menu builder
#   is off; the XDG data and config folders are listed before and after).
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
scripts/install-deps.sh windows shots
source scripts/xvfb-lib.sh

# The generator alone, as a console program that needs no DLLs.
cmake --preset mingw-console >/dev/null
cmake --build --preset mingw-console

work=$(mktemp -d)
# No Mono or Gecko downloads, and no menu entries or icons of the installed
# program written by Wine into the home folder.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# What the home folder holds before Wine first runs; compared at the end.
home_files() {
    # Either may not exist yet.
    { find "${XDG_DATA_HOME:-$HOME/.local/share}" "${XDG_CONFIG_HOME:-$HOME/.config}" 2>/dev/null ||
        true; } | sort
}
home_files >"$work/home-before"
app=
XVFB_PID=
cleanup() {
    kill "$app" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# What a window's controls say (the installer's pages), read through Windows.
x86_64-w64-mingw32-g++ -std=c++20 -municode -static -O1 -o "$work/window-texts.exe" \
    tests/wine_window_texts.cpp
window_texts() { wine "$work/window-texts.exe" "$1" 2>/dev/null | tr -d '\r' || true; }
# Who started the running processes of a program: "id<TAB>parent's id" lines.
x86_64-w64-mingw32-g++ -std=c++20 -municode -static -O1 -o "$work/processes.exe" tests/wine_processes.cpp
processes() { wine "$work/processes.exe" "$1" 2>/dev/null || true; }
x86_64-w64-mingw32-g++ -std=c++20 -municode -static -O1 -o "$work/hold-file.exe" tests/wine_hold_file.cpp
# The texts of window $1 once one of them holds $2, waiting up to 15 s; what
# they are then either way.
texts_with() {
    local texts=
    for _ in $(seq 60); do
        texts=$(window_texts "$1")
        grep -qF -- "$2" <<<"$texts" && break
        sleep 0.25
    done
    printf '%s\n' "$texts"
}
# A German session for Wine: a German locale of its own, made here.
mkdir "$work/locale"
localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" 2>/dev/null ||
    [ -f "$work/locale/de_DE.UTF-8/LC_CTYPE" ] || fail "localedef made no German locale"
german_env=(LOCPATH="$work/locale" LC_ALL=de_DE.UTF-8 LANGUAGE=de)
# What start_program gives the program's environment besides.
program_env=()

output=$(env -u DISPLAY timeout 300 wine build-mingw/examples/attacks.exe 2>"$work/wine.log" |
    tr -d '\r') || { cat "$work/wine.log" >&2; fail "attacks.exe did not run under Wine"; }
[ "$(echo "$output" | wc -l)" -eq 3 ] || fail "expected 3 attacks from Wine, got: $output"
iconv -f UTF-8 -t UTF-8 <<<"$output" >/dev/null || fail "the output is not valid UTF-8"
if grep -q -- '-' <<<"$(echo "$output" | head -n 1)"; then
    fail "an English attack with hyphens: $output"
fi
# The seeded German attack, byte for byte as on Linux.
cmake --preset default >/dev/null
cmake --build --preset default --target attacks >/dev/null
[ "$(echo "$output" | tail -n 1)" = "$(build/examples/attacks | tail -n 1)" ] ||
    fail "the seeded attack differs from Linux: $output"
echo "windows: the generator runs under Wine in both languages"

# vostrimel-attacks.exe in a console and redirected, against the Linux build.
cmake --preset default >/dev/null
cmake --build --preset default --target vostrimel-attacks >/dev/null
tests/attacks_wine_test.sh build-mingw/vostrimel-attacks.exe build/vostrimel-attacks

# The window, against Qt for Windows, and what a Windows person downloads.
scripts/build-windows.sh
version=$(build_version build-mingw-app)
title="Vostrimel $version"
zip=build-mingw-app/vostrimel-$version-win64.zip
setup=build-mingw-app/vostrimel-$version-win64-setup.exe
[ -f "$zip" ] && [ -f "$setup" ] || fail "cpack made no zip and installer"
ls -l "$zip" "$setup"

# Counts the pixels of an image (optionally a WxH+X+Y part of it) whose
# colour meets an awk condition on r, g and b.
count_pixels() {
    convert "$1" ${2:+-crop "$2" +repage} -depth 8 txt:- |
        awk -v FS="[(),: ]+" "NR > 1 { r = \$3; g = \$4; b = \$5; if ($3) n++ } END { print n + 0 }"
}
# The x (within the part) of the rightmost pixel that meets the condition; -1 for none.
rightmost_pixel() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- |
        awk -v FS="[(),: ]+" "NR > 1 { r = \$3; g = \$4; b = \$5; if (($3) && \$1 > x) x = \$1 } END { print x }" x=-1
}
ORANGE='r >= 230 && g >= 100 && g <= 160 && b <= 60'
YELLOWISH='r >= 200 && g >= 190 && b <= 120'

# What Windows reads from the program before it starts, and the icon frames
# it carries: BMP with alpha up to 64 px, PNG only at 256.
manifest=$(wrestool -x --raw -t 24 build-mingw-app/vostrimel.exe)
for want in '<dpiAwareness[^>]*>PerMonitorV2<' '<dpiAware[^>]*>true/pm<' \
    '<activeCodePage[^>]*>UTF-8<' 'supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"' \
    'name="Microsoft.Windows.Common-Controls" version="6\.0\.0\.0"' 'level="asInvoker"'; do
    grep -qE "$want" <<<"$manifest" || fail "vostrimel.exe's manifest lacks $want: $manifest"
done
frames=
for name in $(wrestool -l -t 3 build-mingw-app/vostrimel.exe | sed -n 's/.*--name=\([0-9]*\).*/\1/p'); do
    wrestool -x --raw -t 3 -n "$name" build-mingw-app/vostrimel.exe >"$work/frame"
    frame=$(od -An -tx1 -N12 "$work/frame" | tr -d ' \n')
    case "$frame" in
    28000000*) frames+=" bmp$((16#${frame:14:2}${frame:12:2}${frame:10:2}${frame:8:2}))" ;;
    89504e47*) frames+=" png" ;;
    *) frames+=" unknown" ;;
    esac
done
[ "$frames" = " bmp16 bmp20 bmp24 bmp32 bmp40 bmp48 bmp64 png" ] ||
    fail "the program's icon frames are$frames, not BMP at 16 to 64 px (20 and 40 too) and PNG at 256"
# The 16 px frame is drawn for its size, in the drawing's few colours; a
# downscale of the 64 px one blends them into a hundred.
wrestool -x -t 14 build-mingw-app/vostrimel.exe >"$work/icon.ico"
icotool -x -w 16 -o "$work/icon-16.png" "$work/icon.ico"
colours=$(convert "$work/icon-16.png" -format '%k' info:)
[ "$colours" -le 12 ] || fail "the 16 px icon frame has $colours colours: a downscale, not drawn for its size"
# PE headers for Windows 10 (the linker's default is 5.2, Windows XP x64's).
for file in build-mingw-app/vostrimel.exe build-mingw-app/vostrimel-attacks.exe; do
    headers=$(x86_64-w64-mingw32-objdump -p "$file")
    for field in MajorOSystemVersion:10 MinorOSystemVersion:0 MajorSubsystemVersion:10 MinorSubsystemVersion:0; do
        grep -qE "^${field%:*}[[:space:]]+${field#*:}$" <<<"$headers" ||
            fail "$file's PE header has $(grep "^${field%:*}" <<<"$headers"), not ${field#*:}"
    done
done
grep -q 'level="asInvoker"' <<<"$(wrestool -x --raw -t 24 "$setup")" || fail "the installer asks for elevation"
# Made for Windows 10 and 11 (one id), which Qt 6 needs: no older one named.
windows10='supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"'
for file in build-mingw-app/vostrimel.exe build-mingw-app/vostrimel-attacks.exe \
    build-mingw/vostrimel-attacks.exe "$setup"; do
    manifest=$(wrestool -x --raw -t 24 "$file")
    [ "$(grep -o 'supportedOS Id="[^"]*"' <<<"$manifest")" = "$windows10" ] ||
        fail "$file's manifest names other Windows than 10 and 11: $manifest"
done
# vostrimel-attacks.exe: its version for Explorer, UTF-8 for its options.
for attacks in build-mingw-app/vostrimel-attacks.exe build-mingw/vostrimel-attacks.exe; do
    grep -qE '<activeCodePage[^>]*>UTF-8<' <<<"$(wrestool -x --raw -t 24 "$attacks")" ||
        fail "$attacks's manifest sets no UTF-8 code page"
    details=$(wrestool -x --raw -t 16 "$attacks" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0')
    for want in "OriginalFilename.*vostrimel-attacks.exe" "FileVersion.*$version" "ProductName.*Vostrimel"; do
        grep -qa "$want" <<<"$details" || fail "$attacks's version information lacks $want"
    done
done
# SHA256SUMS and the winget manifest, of the downloads beside them.
(cd build-mingw-app && sha256sum --quiet -c SHA256SUMS) || fail "build-mingw-app/SHA256SUMS does not check"
winget=$(tests/winget_manifest.py build-mingw-app/winget "$setup" "$version") ||
    fail "build-mingw-app/winget does not describe $setup"
user_switches=$(awk -F '\t' '$1 == "user" { print $2 }' <<<"$winget")
machine_switches=$(awk -F '\t' '$1 == "machine" { print $2 }' <<<"$winget")
IFS=$'\t' read -r _ product_code display_name publisher display_version < <(grep '^entry' <<<"$winget")
echo "windows: SHA256SUMS checks; the winget manifest has the installer's SHA-256 and version, for the user" \
    "($user_switches) and every user ($machine_switches)"
contents=$(cmake -E tar tf "$zip")
for file in LICENSE.txt THIRD-PARTY-LICENSES.txt translations/qtbase_de.qm qt.conf; do
    grep -q "^vostrimel-$version-win64/$file$" <<<"$contents" || fail "the zip holds no $file"
done
# The licences of what we ship beside our program, and where Qt's source is.
mkdir "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$OLDPWD/$zip")
licences=$(tr -d '\r' <"$work/zip/vostrimel-$version-win64/THIRD-PARTY-LICENSES.txt")
qt_source=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
for want in "GNU LESSER GENERAL PUBLIC LICENSE" "Version 3, 29 June 2007" "apt-get source qt6-base=$qt_source" \
    "scripts/build-qt-windows.sh" "Files: src/3rdparty/freetype/" "Files: src/3rdparty/harfbuzz-ng/" \
    "GCC RUNTIME LIBRARY EXCEPTION" "Files: mingw-w64-libraries/winpthreads/" "GPL Exception"; do
    grep -qF "$want" <<<"$licences" || fail "THIRD-PARTY-LICENSES.txt lacks '$want'"
done
# Unsigned by default. Given a certificate (a throwaway one, made here),
# packing signs the programs, in the zip and the installer, and the
# installer itself, and the signatures verify.
for file in build-mingw-app/vostrimel.exe "$work/zip/vostrimel-$version-win64/vostrimel-attacks.exe" "$setup"; do
    ! osslsigncode verify -in "$file" >/dev/null 2>&1 || fail "$file is signed without a certificate"
done
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" -days 2 \
    -subj "/CN=Vostrimel test signing" 2>/dev/null
printf 'throwaway\n' >"$work/password"
openssl pkcs12 -export -in "$work/certificate.pem" -inkey "$work/key.pem" -out "$work/signing.p12" \
    -passout "file:$work/password"
(cd build-mingw-app && VOSTRIMEL_SIGNING_PKCS12="$work/signing.p12" VOSTRIMEL_SIGNING_PASSWORD_FILE="$work/password" \
    cpack -G "ZIP;NSIS" -B "$work/signed" >"$work/cpack-signed.log" 2>&1) ||
    { cat "$work/cpack-signed.log" >&2; fail "cpack with a certificate"; }
# The sums and the winget manifest beside them are of the signed files.
(cd "$work/signed" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS beside the signed downloads does not check"
[ "$(wc -l <"$work/signed/SHA256SUMS")" = 2 ] || fail "SHA256SUMS names other than the two downloads: $(cat "$work/signed/SHA256SUMS")"
tests/winget_manifest.py "$work/signed/winget" "$work/signed/$(basename "$setup")" "$version" >/dev/null ||
    fail "the winget manifest beside the signed installer"
signed_setup=$work/signed/$(basename "$setup")
mkdir "$work/signed-zip"
(cd "$work/signed-zip" && cmake -E tar xf "$work/signed/$(basename "$zip")")
for file in "$work/signed/$(basename "$setup")" "$work/signed-zip/vostrimel-$version-win64/vostrimel.exe" \
    "$work/signed-zip/vostrimel-$version-win64/vostrimel-attacks.exe"; do
    osslsigncode verify -CAfile "$work/certificate.pem" -in "$file" >"$work/verify.log" 2>&1 ||
        { cat "$work/verify.log" >&2; fail "the signature of $(basename "$file") does not verify"; }
    grep -q 'CN=Vostrimel test signing' "$work/verify.log" || fail "$(basename "$file") is signed by someone else"
done
echo "windows: unsigned by default; with a certificate the programs and the installer are signed and verify," \
    "SHA256SUMS and the winget manifest are of the signed files"
echo "windows: manifests for Windows 10 and 11, icon frames (${frames# }), vostrimel-attacks.exe's" \
    "version, THIRD-PARTY-LICENSES.txt and Qt's translation; an installer that asks for no elevation"

start_xvfb 1024x768x24
wineboot -i >/dev/null 2>&1
# As a Windows desktop has it: font smoothing on, and keyboard cues (focus
# rectangles, underlined access keys) hidden until the keyboard is used,
# which Wine shows always.
wine reg add 'HKCU\Control Panel\Desktop' /v FontSmoothing /t REG_SZ /d 2 /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v UserPreferencesMask /t REG_BINARY /d 9e1e078012000000 /f \
    >/dev/null 2>&1

# Whether two pictures (or parts of them, taken the same way) differ in any pixel.
pictures_differ() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]
}
# Starts a Windows program and waits for its window, drawn: sets app, window,
# LEFT, TOP. The window is 309 x 124 times $2 (the dpi's scale, 1 unless
# given); further arguments go to the program. Mapped is not yet drawn: a
# picture taken then (a reference to compare with) would be blank on a busy
# machine, so the orange between the boxes and the fighter must show, and
# the picture stop changing.
start_program() {
    env "${program_env[@]}" wine "$1" "${@:3}" >"$work/app.log" 2>&1 &
    app=$!
    window=$(wait_for_window "$title" 60) || true
    [ -n "$window" ] || { cat "$work/app.log" >&2; fail "no window titled '$title' from $1"; }
    read_geometry "$window"
    local width height
    width=$(awk -v s="${2:-1}" 'BEGIN { printf "%d", 309 * s + 0.5 }')
    height=$(awk -v s="${2:-1}" 'BEGIN { printf "%d", 124 * s + 0.5 }')
    [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ] ||
        fail "the window is ${WIDTH}x${HEIGHT}, not ${width}x${height}"
    sleep 1
    local empty
    empty=$(awk -v s="${2:-1}" 'BEGIN { printf "10x6+%d+%d", 200 * s, 92 * s }')
    drawn() {
        import -window "$window" "$work/started.png" 2>/dev/null &&
            [ "$(count_pixels "$work/started.png" "$empty" "$ORANGE")" = 60 ]
    }
    WAIT_SECONDS=30 wait_until drawn || fail "the window of $1 was not drawn ($work/started.png)"
    settled_picture "$window" "$work/started.png"
}
stop_program() {
    wineserver -k 2>/dev/null || true
    # Until the server has gone: a program started while it goes down loses
    # its connection ("recvmsg: Connection reset by peer") on a busy machine.
    wineserver -w 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}
# Closes the program as a person does, and waits until Wine has ended: what
# an installer wrote to the registry is saved then (a killed server may
# still be saving it when the next one reads it).
close_program() {
    wine taskkill /im vostrimel.exe >/dev/null 2>&1 || true
    wait "$app" 2>/dev/null || true
    timeout 60 wineserver -w || fail "Wine did not end once the program was closed"
    app=
}
# The caption of the maximum-length box, which each language has its own
# (the option buttons below it would change with a click on Deutsch alone).
captions() {
    import -window "$window" -crop 129x17+30+86 +repage "$work/captions-$1.png"
}
# A window's picture, taken once it has stopped changing.
settled_picture() {
    local previous=
    for _ in $(seq 40); do
        import -window "$1" "$2" 2>/dev/null || true
        local now
        now=$(md5sum <"$2")
        [ "$now" = "$previous" ] && return 0
        previous=$now
        sleep 0.25
    done
}
# Presses Enter in window $1 (its default button) and waits until it shows
# something else: the next page.
press_enter() {
    local before=$work/page-before.png after=$work/page-after.png
    settled_picture "$1" "$before"
    # A click on the bottom left, where no control is, gives it the keyboard.
    xdotool mousemove $((LEFT + 15)) $((TOP + HEIGHT - 15)) click 1 key Return
    for _ in $(seq 80); do
        sleep 0.25
        import -window "$1" "$after" 2>/dev/null || continue
        cmp -s "$before" "$after" || return 0
    done
    fail "pressing Enter changed nothing in the window $1"
}
# Clicks through the open installer from its welcome page with Enter: the
# licence, "Install for" ($1: me, or all, chosen with its access key), the
# folder (with $2, typed into the field and chosen with Browse, which
# appends the program's own folder), then the finish page (with the welcome
# page's picture on its left), whose Finish starts the program.
click_through_installer() {
    local page
    for page in licence install-for folder; do
        press_enter "$installer"
        settled_picture "$installer" "build-mingw-app/installer-$page-$1.png"
        if [ "$page" = install-for ] && [ "$1" = all ]; then
            xdotool key alt+a
        fi
    done
    if [ -n "${2:-}" ]; then
        xdotool type "$2"
        xdotool key alt+r
        local browse
        browse=$(wait_for_window 'Browse for Folder' 30) || true
        [ -n "$browse" ] || fail "Browse opened no folder dialog"
        settled_picture "$browse" build-mingw-app/installer-browse-dialog.png
        xdotool key Return
        local field
        field=$(texts_with 'Vostrimel Setup' "Edit	$2\Vostrimel" | grep '^Edit' || true)
        settled_picture "$installer" build-mingw-app/installer-browse.png
        [ "$field" = "Edit	$2\Vostrimel" ] || fail "after Browse to $2 the folder field shows: $field"
    fi
    press_enter "$installer"
    for _ in $(seq 120); do
        import -window "$installer" "build-mingw-app/installer-finish-$1.png" 2>/dev/null || true
        [ "$(count_pixels "build-mingw-app/installer-finish-$1.png" 10x10+10+150 "$ORANGE")" = 100 ] && break
        sleep 0.25
    done
    [ "$(count_pixels "build-mingw-app/installer-finish-$1.png" 10x10+10+150 "$ORANGE")" = 100 ] ||
        fail "the installer showed no finish page (build-mingw-app/installer-finish-$1.png)"
    # Finish starts the program through the shell, never as a child of the
    # installer (which, for all users, runs elevated).
    local installers
    installers=$(processes "$(basename "$setup")" | cut -f1)
    [ -n "$installers" ] || fail "the installer's process is not to be found"
    xdotool mousemove $((LEFT + 15)) $((TOP + HEIGHT - 15)) click 1 key Return
    started=$(wait_for_window "$title" 60) || true
    [ -n "$started" ] || fail "the finish page did not start the program"
    local parent
    parent=$(processes vostrimel.exe | cut -f2)
    ! grep -qxF -f <(echo "$installers") <<<"$parent" ||
        fail "the finish page ($1) started the program as the installer's own child, with its rights"
    close_program
}

# Every Vostrimel key in the registry, and every file of the prefix.
our_keys() {
    local hive
    for hive in HKCU HKLM; do
        wine reg export "$hive\\Software" "$work/export.reg" /y >/dev/null 2>&1
        # (Wine's own settings for the installer, made by this test, aside.)
        iconv -f UTF-16LE -t UTF-8 "$work/export.reg" | tr -d '\r' | grep -i '^\[.*vostrimel' |
            grep -vF '[HKEY_CURRENT_USER\Software\Wine\AppDefaults' || true
    done
}
prefix_files() {
    find "$WINEPREFIX/drive_c" -path '*/Temp' -prune -o -print | sort
}

# Wine passes for Windows 7 unless told otherwise; the installer refuses
# that with a message, and then installs nothing. It is shown Windows 10.
windows_version() {
    wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$setup")" /v Version /t REG_SZ /d "$1" /f \
        >/dev/null 2>&1
}
windows_version win7
status=0
wine "$setup" /S >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "on Windows 7 the silent installer ended with status $status, not 2"
wine "$setup" >/dev/null 2>&1 &
refusal=$(wait_for_window 'Vostrimel Setup' 60) || true
[ -n "$refusal" ] || fail "on Windows 7 the installer showed nothing"
grep -q 'Vostrimel needs Windows 10 or later\.' <<<"$(texts_with 'Vostrimel Setup' 'Windows 10')" ||
    fail "on Windows 7 the installer did not say it needs Windows 10: $(window_texts 'Vostrimel Setup')"
wineserver -k 2>/dev/null || true
windows_version win10

# The title of window $1 once it shows a Finish page (its picture on the
# left), after NSIS has set it there.
finish_page_title() {
    for _ in $(seq 120); do
        import -window "$1" "$work/finish.png" 2>/dev/null || true
        [ "$(count_pixels "$work/finish.png" 10x10+10+150 "$ORANGE")" = 100 ] && break
        sleep 0.25
    done
    [ "$(count_pixels "$work/finish.png" 10x10+10+150 "$ORANGE")" = 100 ] ||
        fail "no finish page in window $1 ($work/finish.png)"
    xdotool getwindowname "$1"
}
# The signed installer installs a signed uninstaller, and signed programs.
wine "$signed_setup" /S '/D=C:\Signed' >/dev/null 2>&1 || fail "the signed installer did not install"
for file in Uninstall.exe vostrimel.exe vostrimel-attacks.exe; do
    osslsigncode verify -CAfile "$work/certificate.pem" -in "$WINEPREFIX/drive_c/Signed/$file" >"$work/verify.log" 2>&1 ||
        { cat "$work/verify.log" >&2; fail "the installed $file's signature does not verify"; }
done
# Its uninstaller in German, as Apps & features starts it: its title, whole
# and without a trailing space, to the end.
env "${german_env[@]}" wine 'C:\Signed\Uninstall.exe' >"$work/uninstall.log" 2>&1 &
uninstaller=$(wait_for_window 'Vostrimel Deinstallation' 60) || true
[ -n "$uninstaller" ] || fail "no German uninstaller titled 'Vostrimel Deinstallation'"
read_geometry "$uninstaller"
press_enter "$uninstaller"
last_title=$(finish_page_title "$uninstaller")
[ "$last_title" = "Vostrimel Deinstallation" ] || fail "the German uninstaller's title at the end is '$last_title'"
xdotool mousemove $((LEFT + 15)) $((TOP + HEIGHT - 15)) click 1 key Return
wineserver -w
[ ! -e "$WINEPREFIX/drive_c/Signed" ] || fail "the German uninstaller left C:\Signed"
echo "signed: the installed uninstaller and programs verify; the German uninstaller is titled" \
    "'Vostrimel Deinstallation' to the end"

# Where Windows speaks German, so does the installer: its pages and ours.
env "${german_env[@]}" wine "$setup" >"$work/setup.log" 2>&1 &
installer=$(wait_for_window 'Vostrimel Installation' 60) || true
[ -n "$installer" ] || { window_texts 'Vostrimel Setup' >&2; fail "no German installer ('Vostrimel Installation')"; }
read_geometry "$installer"
settled_picture "$installer" build-mingw-app/installer-welcome-de.png
grep -qF "Hiermit wird Vostrimel $version installiert" <<<"$(texts_with 'Vostrimel Installation' Hiermit)" ||
    fail "the German welcome page is not ours: $(window_texts 'Vostrimel Installation')"
press_enter "$installer"
settled_picture "$installer" build-mingw-app/installer-licence-de.png
licence_page=$(texts_with 'Vostrimel Installation' Lizenzen)
grep -q 'Lizenzen' <<<"$licence_page" || fail "the licence page is not German: $licence_page"
# It informs: Next, no button to accept with.
grep -qxF "Button	&Weiter >" <<<"$licence_page" && ! grep -q 'Annehmen' <<<"$licence_page" ||
    fail "the German licence page asks to accept: $(grep '^Button' <<<"$licence_page")"
press_enter "$installer"
settled_picture "$installer" build-mingw-app/installer-install-for-de.png
grep -qF 'Nur für &mich' <<<"$(texts_with 'Vostrimel Installation' 'Nur für')" ||
    fail "the \"Install for\" page is not German: $(window_texts 'Vostrimel Installation')"
wineserver -k 2>/dev/null || true
echo "the installer speaks German where Windows does, and refuses Windows 7"

localappdata=$(winepath -u "$(wine cmd /c echo '%LOCALAPPDATA%' 2>/dev/null | tr -d '\r')")
installed="${localappdata%/}/Programs/Vostrimel"
prefix_files >"$work/prefix-before"
[ -z "$(our_keys)" ] || fail "a fresh prefix holds keys of ours: $(our_keys)"

# The installer as a person uses it: page by page with Enter, Wine drawing
# the title bar itself (as without a window manager's frame) so that its
# icon shows (rows 0 to 19, above the welcome picture). The finish page
# starts the program.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
wine "$setup" >"$work/setup.log" 2>&1 &
app=$!
installer=$(wait_for_window 'Vostrimel Setup' 60) || true
[ -n "$installer" ] || { cat "$work/setup.log" >&2; fail "no window titled 'Vostrimel Setup'"; }
read_geometry "$installer"
settled_picture "$installer" build-mingw-app/installer-welcome.png
[ "$(count_pixels build-mingw-app/installer-welcome.png 20x20+0+0 "$ORANGE")" -ge 20 ] ||
    fail "the installer's title bar shows no orange icon (build-mingw-app/installer-welcome.png)"
# Our own welcome, without NSIS's words about system files and reboots.
welcome=$(texts_with 'Vostrimel Setup' 'Welcome to Vostrimel Setup')
grep -qF "This installs Vostrimel $version, which makes up fanciful names of special attacks" <<<"$welcome" ||
    fail "the welcome page is not ours: $welcome"
! grep -qi 'reboot' <<<"$welcome" || fail "the welcome page speaks of rebooting: $welcome"
# The licence page: ours, then the others'.
press_enter "$installer"
licence_box=$(texts_with 'Vostrimel Setup' 'why-not-lgpl.html>.' | grep '^RichEdit' || true)
[[ "$licence_box" == *"MIT License"*"Other people's software in Vostrimel for Windows"*"GNU LESSER GENERAL PUBLIC LICENSE"* ]] ||
    fail "the licence page does not show ours, then the third-party licences: ${licence_box:0:300}"
[[ "$licence_box" == *"why-not-lgpl.html>."* ]] || fail "the licence page ends early: ${licence_box: -300}"
# It informs: Next, and nothing to agree to.
licence_page=$(window_texts 'Vostrimel Setup' | grep -v '^RichEdit')
grep -qxF "Button	&Next >" <<<"$licence_page" && ! grep -qi 'agree' <<<"$licence_page" ||
    fail "the licence page asks to agree: $licence_page"
# Its start of the third-party part, for a person to look at.
xdotool mousemove $((LEFT + 465)) $((TOP + 200)) click 1 click 1 click 1
settled_picture "$installer" build-mingw-app/installer-licence-third-party.png
xdotool mousemove $((LEFT + 15)) $((TOP + HEIGHT - 15)) click 1 key alt+b
settled_picture "$installer" build-mingw-app/installer-welcome-again.png
click_through_installer me
[ -f "$installed/vostrimel.exe" ] || fail "the installer put no vostrimel.exe in $installed"
[ -f "$installed/platforms/qwindows.dll" ] || fail "no platform plugin beside the program"
[ -f "$installed/vostrimel-attacks.exe" ] || fail "the installer put no vostrimel-attacks.exe beside it"
tests/attacks_wine_test.sh "$installed/vostrimel-attacks.exe" build/vostrimel-attacks
[ -f "$installed/styles/qwindowsvistastyle.dll" ] || fail "no native style beside the program"
[ -f "$installed/LICENSE.txt" ] || fail "no LICENSE.txt beside the program"
shortcuts=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name '*.lnk')
shortcut=$(grep '/AppData/Roaming/.*/Programs/Vostrimel\.lnk$' <<<"$shortcuts") ||
    fail "no Start-menu shortcut named Vostrimel in the user's Start menu: $shortcuts"
[ "$shortcuts" = "$shortcut" ] || fail "more Start-menu shortcuts than the program's: $shortcuts"
# Named by the product code of the winget manifest.
key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
entry=$(wine reg query "HKCU\\$key" 2>/dev/null | tr -d '\r')
for value in 'DisplayName.*REG_SZ +Vostrimel$' "DisplayVersion.*${version//./\\.}" 'Publisher.*The Vostrimel developers' \
    'DisplayIcon.*Programs\\Vostrimel\\vostrimel\.exe,0' 'InstallLocation.*AppData\\Local\\Programs\\Vostrimel' \
    'EstimatedSize.*REG_DWORD +0x[0-9a-f]*[1-9a-f]'; do
    grep -qE "$value" <<<"$entry" || fail "the Apps & features entry lacks $value: $entry"
done
! wine reg query "HKLM\\$key" >/dev/null 2>&1 || fail "installing for the user wrote an HKLM entry"
! grep -q 'URLInfoAbout' <<<"$entry" || fail "the Apps & features entry links to a web address: $entry"
# The check of what uninstalling leaves sees keys of ours.
grep -qi 'HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vostrimel\]' <<<"$(our_keys)" ||
    fail "the registry export shows no entry of ours: $(our_keys)"
echo "installed for the user: $installed, one Start-menu shortcut, an HKCU entry"

# Add/Remove Programs shows the program with its orange icon.
wine control appwiz.cpl >/dev/null 2>&1 &
panel=$(wait_for_window 'Add/Remove Programs' 60) || true
[ -n "$panel" ] || fail "Add/Remove Programs did not open"
settled_picture "$panel" build-mingw-app/add-remove-programs.png
[ "$(count_pixels build-mingw-app/add-remove-programs.png '' "$ORANGE")" -ge 20 ] ||
    fail "Add/Remove Programs shows no orange icon (build-mingw-app/add-remove-programs.png)"
wineserver -k 2>/dev/null || true
wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Decorated /f >/dev/null 2>&1
echo "the icon is orange in the installer's title bar and in Add/Remove Programs"

# The same setup again, over the installed one: an update.
wine "$setup" /S >/dev/null 2>&1
[ -f "$installed/vostrimel.exe" ] || fail "installing again lost the program"
# One installation at a time: for all users beside the user's own, silently,
# is refused (a person is asked whether to update the one there is).
status=0
wine "$setup" /S /ALLUSERS >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "/S /ALLUSERS beside the user's installation ended with status $status, not 2"
! wine reg query "HKLM\\$key" >/dev/null 2>&1 || fail "/S /ALLUSERS beside the user's installation made a second one"
[ ! -e "$WINEPREFIX/drive_c/Program Files/Vostrimel" ] || fail "/S /ALLUSERS installed into Program Files too"

start_program "$(winepath -w "$installed/vostrimel.exe")"
first=$(copy_attack)
[ -n "$first" ] || fail "no attack was copied"
second=$(click_for_new_attack "$first")
[ "$second" != "$first" ] || fail "clicking the fighter did not change the attack: $first"
captions english
click deutsch
captions_changed() {
    captions german
    pictures_differ "$work/captions-english.png" "$work/captions-german.png"
}
WAIT_SECONDS=10 wait_until captions_changed || fail "choosing Deutsch changed no caption"
# Only a German attack without middle words whose opening is no compound
# part has no hyphen, 13 in 320: a few more clicks make sure (two attacks
# missed one once in 600 runs, thirteen do once in 10^18).
german=$(copy_attack)
for _ in $(seq 12); do
    case "$german" in *-*) break ;; esac
    click picture
    german=$(copy_attack)
done
grep -q -- '-' <<<"$german" || fail "no German attack with a hyphen after choosing Deutsch: $german"
# A fresh attack, nothing selected, for the picture.
click picture
point_at picture -80 56
sleep 0.5
import -window "$window" build-mingw-app/screenshot-windows.png
# The colours as designed, and the fighter on the orange.
pixel() { convert build-mingw-app/screenshot-windows.png -format "%[pixel:p{$1,$2}]" info:; }
[ "$(pixel 300 5)" = "srgb(255,128,0)" ] || fail "no orange beside the fighter: $(pixel 300 5)"
[ "$(pixel 10 88)" = "srgb(128,0,128)" ] || fail "the maximum-length box is not purple: $(pixel 10 88)"
stop_program
echo "installed program: window, click, Deutsch and copy work: $second / $german"

# The option buttons take the arrow keys as Windows' own do: all four, round
# the group, each selecting (so the captions follow the language). The
# label under the fighter tells the language.
generate_label() { import -window "$window" -crop 56x15+253+90 +repage "$work/label-$1.png"; }
label_is_english() {
    generate_label now
    [ "$(compare -metric AE "$work/label-english.png" "$work/label-now.png" null: 2>&1 || true)" = 0 ]
}
label_is_german() { ! label_is_english; }
start_program "$(winepath -w "$installed/vostrimel.exe")"
generate_label english
xdotool mousemove $((LEFT + 30)) $((TOP + 113)) click 1
language=english
for arrow in Down Down Right Right Up Up Left Left; do
    xdotool key "$arrow"
    if [ "$language" = english ]; then
        language=german
    else
        language=english
    fi
    wait_until "label_is_$language" || fail "$arrow did not select the other option button ($language expected)"
done
stop_program

# Qt's own texts in the system's language: the attack box's menu in English,
# then in a German session, where it is German (and names Ctrl+C alone).
# The menu is taken once it shows (the place differs from before the right
# click) and has stopped changing.
attack_menu() {
    local shot=build-mingw-app/context-menu-$1.png place=200x190+$((LEFT + 100))+$((TOP + 60))
    xdotool mousemove $((LEFT + 100)) $((TOP + 60)) click 1
    sleep 0.3
    import -window root -crop "$place" "$work/no-menu.png"
    xdotool click 3
    menu_drawn() {
        import -window root -crop "$place" "$shot" && pictures_differ "$work/no-menu.png" "$shot" &&
            sleep 0.25 && import -window root -crop "$place" "$work/menu-again.png" &&
            ! pictures_differ "$shot" "$work/menu-again.png"
    }
    WAIT_SECONDS=20 wait_until menu_drawn || fail "the attack box's menu did not open ($1)"
}
start_program "$(winepath -w "$installed/vostrimel.exe")"
attack_menu english
stop_program
program_env=("${german_env[@]}")
start_program "$(winepath -w "$installed/vostrimel.exe")"
attack_menu german
stop_program
program_env=()
[ "$(compare -metric AE build-mingw-app/context-menu-english.png build-mingw-app/context-menu-german.png \
    null: 2>&1 || true)" != 0 ] || fail "in a German session the context menu is the English one"
echo "the option buttons go round with the arrow keys; the context menu speaks German in German"

# Windows' look. With Windows' own default of hidden keyboard cues, a click
# gives the check box the focus without a focus rectangle; once the keyboard
# moves the focus, the rectangle shows. And -style names the style: Fusion's
# check box differs from Windows' own.
check_box() { import -window "$window" -crop 165x20+144+104 +repage "build-mingw-app/check-box-$1.png"; }
differs() {
    pictures_differ "build-mingw-app/check-box-$1.png" "build-mingw-app/check-box-$2.png"
}
# Each waits for the picture it expects, so that a window drawn late is not
# taken for a wrong one.
clicked_differs() { check_box clicked && differs unfocused clicked; }
clicked_same() { check_box clicked && ! differs unfocused clicked; }
keyboard_differs() { check_box keyboard && differs unfocused keyboard; }
start_program "$(winepath -w "$installed/vostrimel.exe")"
check_box unfocused
# Twice, to leave it unchecked (the first shown checked, so that the second
# is not taken before the first); then away, so that it is not drawn hot.
xdotool mousemove $((LEFT + 150)) $((TOP + 113)) click 1
WAIT_SECONDS=10 wait_until clicked_differs || fail "a click on the check box changed nothing"
xdotool click 1 mousemove $((LEFT + 100)) $((TOP + 40))
WAIT_SECONDS=10 wait_until clicked_same || fail "a click gave the check box a focus rectangle"
xdotool key shift+Tab Tab
WAIT_SECONDS=10 wait_until keyboard_differs || fail "the keyboard gave the check box no focus rectangle"
stop_program
start_program "$(winepath -w "$installed/vostrimel.exe")" 1 -style fusion
check_box fusion
stop_program
differs unfocused fusion || fail "-style fusion changed nothing"
echo "windows' look: focus rectangles once the keyboard is used, -style fusion gives Fusion"

# The captions are in Tahoma: Wine does not offer its own copy to its
# programs, so the program loads it (on Windows it is a system font). Wine's
# font trace names the face it chose for them; another family would pass the
# measurements below on one machine and fail them on the next.
tahoma_chosen() { grep -q 'Chosen: L"Tahoma" (L"[^"]*tahoma\.ttf"' "$work/app.log"; }
WINEDEBUG=trace+font start_program "$(winepath -w "$installed/vostrimel.exe")"
for _ in $(seq 40); do
    tahoma_chosen && break
    sleep 0.25
done
stop_program
tahoma_chosen || fail "the captions are not in Tahoma; Wine chose:$(sed -n 's/.*Chosen: L"\([^"]*\)".*/ \1,/p' \
    "$work/app.log" | sort -u | tr -d '\n')"
echo "windows: the captions are in Tahoma, Wine's own"

# The captions fit at Windows' 100, 125 and 150 %: with Wine's Tahoma the
# German ones, the longest, end before the right edge of their controls (or
# of the window, where a control reaches beyond it). Per caption, in logical
# pixels: its control's left and right and its rows.
for dpi in 96 120 144; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    scale=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
    start_program "$(winepath -w "$installed/vostrimel.exe")" "$scale"
    xdotool mousemove $((LEFT + 80 * dpi / 96)) $((TOP + 113 * dpi / 96)) click 1
    # Away from the captions, so that no focus frame stands around one.
    xdotool mousemove $((LEFT + 280 * dpi / 96)) $((TOP + 44 * dpi / 96)) click 1
    settled_picture "$window" "build-mingw-app/captions-$dpi.png"
    margins=
    for caption in lblGenerate:253:309:90:105 chkDouble:144:309:104:123 lblMax:30:159:86:103; do
        IFS=: read -r name from to upper lower <<<"$caption"
        x=$((from * dpi / 96)) y=$((upper * dpi / 96))
        w=$(((to - from) * dpi / 96)) h=$(((lower - upper) * dpi / 96))
        end=$(rightmost_pixel "build-mingw-app/captions-$dpi.png" "${w}x$h+$x+$y" "$YELLOWISH")
        free=$((w - 1 - end))
        [ "$end" -ge 0 ] || fail "at $dpi dpi $name shows no caption (build-mingw-app/captions-$dpi.png)"
        [ "$free" -ge 1 ] ||
            fail "at $dpi dpi $name's German caption reaches its edge (build-mingw-app/captions-$dpi.png)"
        margins+=" $name $free px"
    done
    echo "captions at $dpi dpi, free beside each:$margins"
    stop_program
done
wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
echo "captions: the German ones fit at 96, 120 and 144 dpi"

# With the program running nothing changes: a silent update, and a silent
# uninstall, end with status 2 and leave every file and the entry as they
# were. (Run as Apps & features runs it, the uninstaller copies itself to the
# temporary folder, starts the copy and ends at once, with status 0; the
# copy is run here as it runs there, in place with _?=, for its status.)
installed_files() { (cd "$installed" && find . -type f -exec md5sum {} + | sort); }
# Runs the uninstaller in folder $1 (a Windows path) in place, silently, and
# ends with its status. Through a batch file: _?= takes the rest of the
# command line unquoted, spaces and all, which wine's own arguments would quote.
uninstall_in_place() {
    printf '"%s\\Uninstall.exe" /S _?=%s\r\nexit /b %%errorlevel%%\r\n' "$1" "$1" >"$work/uninstall.bat"
    wine cmd /c "$(winepath -w "$work/uninstall.bat")" >/dev/null 2>&1
}
unchanged() {
    cmp -s "$work/installed-before" <(installed_files) ||
        fail "$1 with the program running changed the installed files: $(diff "$work/installed-before" \
            <(installed_files) | head -n 5)"
    wine reg query "HKCU\\$key" /v DisplayVersion >/dev/null 2>&1 || fail "$1 with the program running removed the entry"
}
read -ra user_switch_words <<<"$user_switches"
start_program "$(winepath -w "$installed/vostrimel.exe")"
installed_files >"$work/installed-before"
status=0
wine "$setup" "${user_switch_words[@]}" >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "a silent update with the program running ended with status $status, not 2"
unchanged "a silent update"
status=0
uninstall_in_place "$(winepath -w "$installed")" || status=$?
[ "$status" = 2 ] || fail "a silent uninstall with the program running ended with status $status, not 2"
unchanged "a silent uninstall"
wine "$(winepath -w "$installed/Uninstall.exe")" /S >/dev/null 2>&1
copy_ended() { ! processes Un.exe | grep -q .; }
WAIT_SECONDS=60 wait_until copy_ended || fail "the uninstaller's copy did not end"
unchanged "a silent uninstall as Apps & features starts it"
echo "with the program running, a silent update and a silent uninstall end with status 2 and change nothing"

# An update as a person runs it, page by page: before it writes a file it
# asks to close the program; Cancel ends the installer there, with status
# 2, and leaves the installation as it was.
wine "$setup" >"$work/setup.log" 2>&1 &
updater=$!
installer=$(wait_for_window 'Vostrimel Setup' 60) || true
[ -n "$installer" ] || { cat "$work/setup.log" >&2; fail "no window titled 'Vostrimel Setup' for the update"; }
read_geometry "$installer"
# The licence, the folder, Install.
for _ in 1 2 3; do
    press_enter "$installer"
done
question=$(texts_with 'Vostrimel Setup' 'is running')
grep -qF "Vostrimel is running from $(winepath -w "$installed")." <<<"$question" && grep -qxF 'Button	Cancel' <<<"$question" ||
    fail "with the program running, the update did not ask to close it: $question"
box=$(xdotool search --onlyvisible --name '^Vostrimel Setup$' | grep -vxF "$installer" | head -n 1)
[ -n "$box" ] || fail "the installer's question is not to be found"
xdotool key --window "$box" Escape
status=0
wait "$updater" || status=$?
[ "$status" = 2 ] || fail "an update cancelled with the program running ended with status $status, not 2"
unchanged "an update cancelled"
echo "with the program running, an update asks to close it, and Cancel changes nothing (status 2)"

# The uninstaller, as started from Add/Remove Programs, with the program
# still running: its own title; it asks to close the program and waits
# (Retry), and afterwards no file, folder or key of ours is left.
wine "$(winepath -w "$installed/Uninstall.exe")" >/dev/null 2>&1 &
uninstaller=$(wait_for_window 'Vostrimel Uninstall' 60) || true
[ -n "$uninstaller" ] || fail "no window titled 'Vostrimel Uninstall'"
read_geometry "$uninstaller"
press_enter "$uninstaller"
question=$(texts_with 'Vostrimel Uninstall' 'is running')
grep -qF "Vostrimel is running from $(winepath -w "$installed")." <<<"$question" && grep -qxF 'Button	&Retry' <<<"$question" ||
    fail "with the program running, the uninstaller did not ask to close it: $question"
unchanged "an uninstall that waits"
wine taskkill /im vostrimel.exe >/dev/null 2>&1 || true
wait "$app" 2>/dev/null || true
app=
box=$(xdotool search --onlyvisible --name '^Vostrimel Uninstall$' | grep -vxF "$uninstaller" | head -n 1)
[ -n "$box" ] || fail "the uninstaller's question is not to be found"
xdotool key --window "$box" Return
last_title=$(finish_page_title "$uninstaller")
[ ! -e "$installed" ] || fail "after Retry the uninstaller left $installed"
[ "$last_title" = "Vostrimel Uninstall" ] || fail "the uninstaller's title at the end is '$last_title'"
xdotool mousemove $((LEFT + 15)) $((TOP + HEIGHT - 15)) click 1 key Return
wineserver -w
[ ! -e "$installed" ] || fail "the uninstaller left $installed"
[ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
left_keys=$(our_keys)
[ -z "$left_keys" ] || fail "the uninstaller left keys: $left_keys"
left_files=$(comm -13 "$work/prefix-before" <(prefix_files))
[ -z "$left_files" ] || fail "installing and uninstalling left files in the prefix: $left_files"
echo "uninstalled: no file, folder or key of ours is left in the prefix"

# For all users, only when asked, on the "Install for" page or with
# /ALLUSERS: Program Files and HKLM, and gone again.
everyone="$WINEPREFIX/drive_c/Program Files/Vostrimel"
# With the switches of the winget manifest's machine scope, silently; its
# Apps & features entry is the one installed.
read -ra machine_switch_words <<<"$machine_switches"
for how in page "$machine_switches"; do
    if [ "$how" = page ]; then
        wine "$setup" >"$work/setup.log" 2>&1 &
        installer=$(wait_for_window 'Vostrimel Setup' 60) || true
        [ -n "$installer" ] || { cat "$work/setup.log" >&2; fail "no window titled 'Vostrimel Setup'"; }
        read_geometry "$installer"
        click_through_installer all
    else
        wine "$setup" "${machine_switch_words[@]}" >/dev/null 2>&1
    fi
    [ -f "$everyone/vostrimel.exe" ] || fail "installing for all users ($how) put no vostrimel.exe in Program Files"
    wine reg query "HKLM\\$key" /v InstallLocation 2>/dev/null | grep -q 'Program Files\\Vostrimel' ||
        fail "installing for all users ($how) wrote no HKLM entry"
    entry=$(wine reg query "HKLM\\$key" 2>/dev/null | tr -d '\r')
    for value in "DisplayName:$display_name" "Publisher:$publisher" "DisplayVersion:$display_version"; do
        grep -qE "^ +${value%%:*} +REG_SZ +${value#*:}$" <<<"$entry" ||
            fail "the HKLM entry's ${value%%:*} is not the winget manifest's '${value#*:}': $entry"
    done
    ! wine reg query "HKCU\\$key" >/dev/null 2>&1 || fail "installing for all users ($how) wrote an HKCU entry"
    find "$WINEPREFIX/drive_c/ProgramData" -path '*Start Menu*' -name 'Vostrimel.lnk' | grep -q . ||
        fail "installing for all users ($how) made no shortcut in the common Start menu"
    # Run plainly now, it updates that installation: no second one for the user.
    wine "$setup" /S >/dev/null 2>&1
    ! wine reg query "HKCU\\$key" >/dev/null 2>&1 ||
        fail "a plain run beside the installation for all users ($how) made a second one"
    [ ! -e "$installed" ] || fail "a plain run beside the installation for all users ($how) installed into $installed"
    # For all users too, a running program is found: nothing is removed.
    if [ "$how" != page ]; then
        start_program 'C:\Program Files\Vostrimel\vostrimel.exe'
        status=0
        uninstall_in_place 'C:\Program Files\Vostrimel' || status=$?
        [ "$status" = 2 ] && [ -f "$everyone/vostrimel.exe" ] && [ -f "$everyone/Qt6Core.dll" ] ||
            fail "a silent uninstall for all users with the program running ended with status $status"
        stop_program
    fi
    wine "C:\\Program Files\\Vostrimel\\Uninstall.exe" /S >/dev/null 2>&1
    wineserver -w
    [ ! -e "$everyone" ] || fail "the uninstaller left $everyone"
    left_keys=$(our_keys)
    [ -z "$left_keys" ] || fail "uninstalling for all users left keys: $left_keys"
    left_files=$(comm -13 "$work/prefix-before" <(prefix_files))
    [ -z "$left_files" ] || fail "installing for all users left files in the prefix: $left_files"
done
echo "for all users: the page and /ALLUSERS install into Program Files under HKLM, a plain run" \
    "updates that installation, and uninstalling leaves nothing"

# Browse appends the program's own folder to the one chosen there; the size
# recorded is that of our files, not of what the folder holds besides.
games="$WINEPREFIX/drive_c/Spiele"
mkdir "$games"
truncate -s 100M "$games/Spielstand.dat"
wine "$setup" >"$work/setup.log" 2>&1 &
installer=$(wait_for_window 'Vostrimel Setup' 60) || true
[ -n "$installer" ] || { cat "$work/setup.log" >&2; fail "no window titled 'Vostrimel Setup'"; }
read_geometry "$installer"
click_through_installer me 'C:\Spiele'
[ -f "$games/Vostrimel/vostrimel.exe" ] || fail "after Browse to C:\\Spiele nothing is in C:\\Spiele\\Vostrimel"
[ ! -e "$games/vostrimel.exe" ] || fail "after Browse the files lie loose in C:\\Spiele"
size=$(wine reg query "HKCU\\$key" /v EstimatedSize 2>/dev/null | tr -d '\r' | awk '/EstimatedSize/ { print $3 }')
ours=$(du -sk --apparent-size "$games/Vostrimel" | cut -f1)
[ $((size)) -ge $((ours * 9 / 10)) ] && [ $((size)) -le $((ours * 11 / 10)) ] ||
    fail "the entry records $((size)) KB, our files are $ours KB"
# A file of ours in use by another program (a scanner, an editor) that will
# not go: the uninstall is no success (status 2), and the entry and the
# uninstaller stay for another try.
wine "$work/hold-file.exe" 'C:\Spiele\Vostrimel\LICENSE.txt' >"$work/hold.log" 2>&1 &
holder=$!
held() { grep -q held "$work/hold.log"; }
WAIT_SECONDS=30 wait_until held || fail "LICENSE.txt could not be held open"
status=0
uninstall_in_place 'C:\Spiele\Vostrimel' || status=$?
[ "$status" = 2 ] || fail "an uninstall that could not remove LICENSE.txt ended with status $status, not 2"
[ -f "$games/Vostrimel/Uninstall.exe" ] && wine reg query "HKCU\\$key" >/dev/null 2>&1 ||
    fail "an uninstall that left LICENSE.txt removed the uninstaller or the entry"
wine taskkill /f /im hold-file.exe >/dev/null 2>&1 || true
wait "$holder" 2>/dev/null || true
wine 'C:\Spiele\Vostrimel\Uninstall.exe' /S >/dev/null 2>&1
wineserver -w
[ ! -e "$games/Vostrimel" ] || fail "the uninstaller left C:\\Spiele\\Vostrimel"
[ -f "$games/Spielstand.dat" ] || fail "the uninstaller took a file of the user's"
rm -r "$games"
echo "Browse: C:\\Spiele gives C:\\Spiele\\Vostrimel; the entry records $((size)) KB for our $ours KB"

mkdir "$work/portable"
(cd "$work/portable" && cmake -E tar xf "$OLDPWD/$zip")
[ -f "$work/portable/vostrimel-$version-win64/vostrimel-attacks.exe" ] || fail "no vostrimel-attacks.exe in the zip"
start_program "$work/portable/vostrimel-$version-win64/vostrimel.exe"
stop_program
echo "portable: the unzipped folder runs"

wineserver -w
gained=$(comm -13 "$work/home-before" <(home_files))
# Others' programs may write there meanwhile; what Wine writes (menu entries,
# menus, icons, MIME types) names Wine or the program.
ours=$(grep -iE 'wine|vostrimel' <<<"$gained" || true)
[ -z "$ours" ] || fail "the run left files in the home folder: $ours"
if [ -n "$gained" ]; then
    echo "home folder: nothing from this run; meanwhile other programs wrote: $(tr "\n" " " <<<"$gained")"
else
    echo "home folder: the XDG data and config folders gained nothing"
fi
