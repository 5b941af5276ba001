#!/usr/bin/env bash
# The program for Windows, proved under Wine on Xvfb:
# - the generator alone, standard C++ only, composes attacks in both languages
#   under Wine with the umlauts intact;
# - vostrimel-attacks.exe, alone and as installed: in a console the umlauts
#   show right, redirected it writes the bytes of Linux (tests/attacks_wine_test.sh);
# - the window, built against Qt for Windows (built once from Debian's Qt
#   source into a cache, scripts/build-qt-windows.sh), packed by CPack as a
#   portable zip and an NSIS installer, build-mingw-app/vostrimel-*-win64*;
# - in a fresh Wine prefix the installer installs silently, the installed
#   program opens its 309 x 124 window, a real click on the fighter changes the
#   attack, Deutsch shows the German captions, Ctrl+C copies the attack to the
#   X clipboard; a screenshot lands in build-mingw-app/screenshot-windows.png;
#   the uninstaller leaves nothing behind, and the unzipped folder runs too.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
scripts/install-deps.sh windows shots
source scripts/xvfb-lib.sh

# The generator alone, as a console program that needs no DLLs.
cmake --preset mingw-console >/dev/null
cmake --build --preset mingw-console

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
app=
XVFB_PID=
cleanup() {
    kill "$app" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

output=$(env -u DISPLAY timeout 300 wine build-mingw/examples/attacks.exe 100 2>"$work/wine.log" |
    tr -d '\r') || { cat "$work/wine.log" >&2; fail "attacks.exe did not run under Wine"; }
[ "$(echo "$output" | wc -l)" -eq 200 ] || fail "expected 200 attacks from Wine, got: $output"
iconv -f UTF-8 -t UTF-8 <<<"$output" >/dev/null || fail "the output is not valid UTF-8"
german=$(echo "$output" | tail -n 100)
grep -q -- '-' <<<"$german" || fail "no German hyphen chains"
# A hundred German attacks draw some of these words; each must arrive intact.
grep -qE 'Höllen-|Überschall-|Käse-|Bären-|Phönix-|Stoß|Gnadenstoß' <<<"$german" ||
    fail "no German word with an umlaut or ß arrived intact"
if grep -q -- '-' <<<"$(echo "$output" | head -n 100)"; then
    fail "English attacks with hyphens"
fi
echo "windows: the generator runs under Wine in both languages"

# vostrimel-attacks.exe in a console and redirected, against the Linux build.
cmake --preset default >/dev/null
cmake --build --preset default --target vostrimel-attacks >/dev/null
tests/attacks_wine_test.sh build-mingw/vostrimel-attacks.exe build/vostrimel-attacks

# The window, against Qt for Windows, and what a Windows person downloads.
qt=$(scripts/build-qt-windows.sh | tail -n 1)
cmake --preset mingw -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" >/dev/null
cmake --build --preset mingw
(cd build-mingw-app && cpack -G "ZIP;NSIS" >cpack.log) || { cat build-mingw-app/cpack.log >&2; fail "cpack"; }
version=$(build_version build-mingw-app)
title="Vostrimel $version"
zip=build-mingw-app/vostrimel-$version-win64.zip
setup=build-mingw-app/vostrimel-$version-win64-setup.exe
[ -f "$zip" ] && [ -f "$setup" ] || fail "cpack made no zip and installer"
ls -l "$zip" "$setup"

start_xvfb 1024x768x24
wineboot -i >/dev/null 2>&1
# Font smoothing on, as a Windows desktop has it.
wine reg add 'HKCU\Control Panel\Desktop' /v FontSmoothing /t REG_SZ /d 2 /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null 2>&1

# Starts a Windows program and waits for its window: sets app, window, LEFT, TOP.
start_program() {
    wine "$1" >"$work/app.log" 2>&1 &
    app=$!
    window=$(wait_for_window "$title" 60) || true
    [ -n "$window" ] || { cat "$work/app.log" >&2; fail "no window titled '$title' from $1"; }
    read_geometry "$window"
    [ "$WIDTH" = 309 ] && [ "$HEIGHT" = 124 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 309x124"
    sleep 1
}
stop_program() {
    wineserver -k 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}
# The lower left of the window, where the captions stand.
captions() {
    import -window "$window" -crop 160x40+0+84 +repage "$work/captions-$1.png"
}

wine "$setup" /S >/dev/null 2>&1
installed="$WINEPREFIX/drive_c/Program Files/Vostrimel"
[ -f "$installed/vostrimel.exe" ] || fail "the installer put no vostrimel.exe in Program Files"
[ -f "$installed/platforms/qwindows.dll" ] || fail "no platform plugin beside the program"
[ -f "$installed/vostrimel-attacks.exe" ] || fail "the installer put no vostrimel-attacks.exe beside it"
tests/attacks_wine_test.sh "$installed/vostrimel-attacks.exe" build/vostrimel-attacks
shortcut=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Vostrimel.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu shortcut"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vostrimel'
entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
for value in 'DisplayName.*Vostrimel' "DisplayVersion.*${version//./\\.}" 'Publisher.*The Vostrimel developers'; do
    grep -qE "$value" <<<"$entry" || fail "the Apps & features entry lacks $value: $entry"
done
echo "installed: $installed, a Start-menu shortcut and an Apps & features entry"

start_program 'C:\Program Files\Vostrimel\vostrimel.exe'
first=$(copy_attack)
[ -n "$first" ] || fail "no attack was copied"
second=$(click_for_new_attack "$first")
[ "$second" != "$first" ] || fail "clicking the fighter did not change the attack: $first"
captions english
click deutsch
sleep 0.5
captions german
[ "$(compare -metric AE "$work/captions-english.png" "$work/captions-german.png" null: 2>&1 || true)" != 0 ] ||
    fail "choosing Deutsch changed no caption"
german=$(copy_attack)
grep -q -- '-' <<<"$german$(click picture; copy_attack)" ||
    fail "no German attack after choosing Deutsch: $german"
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

wine "C:\\Program Files\\Vostrimel\\Uninstall.exe" /S >/dev/null 2>&1
for _ in $(seq 60); do
    [ ! -e "$installed" ] && break
    sleep 0.5
done
[ ! -e "$installed" ] || fail "the uninstaller left $installed"
[ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left the registry key"
echo "uninstalled: nothing of the program is left in the prefix"

mkdir "$work/portable"
(cd "$work/portable" && cmake -E tar xf "$OLDPWD/$zip")
[ -f "$work/portable/vostrimel-$version-win64/vostrimel-attacks.exe" ] || fail "no vostrimel-attacks.exe in the zip"
start_program "$work/portable/vostrimel-$version-win64/vostrimel.exe"
stop_program
echo "portable: the unzipped folder runs"
