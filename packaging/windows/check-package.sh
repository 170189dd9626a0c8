#!/usr/bin/env bash
# Checks Kalvor's Windows packages in a Windows build folder, in a new, empty
# Wine prefix (a Windows with nothing installed): kalvor.exe needs no DLL that
# Windows lacks; the zip holds the program ready to run with its notices and
# its source; the installer shows the notices on its licence page, installs
# silently with a Start-menu entry and an uninstaller, the installed program
# shows its window, and the uninstaller removes it all again.
# Usage: packaging/windows/check-package.sh BUILD_DIR   (after scripts/build-windows.sh)
set -euo pipefail

[[ $# -eq 1 ]] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
source "$src/tests/desktop.sh"
make_work

version=$(sed -nE 's/^CMAKE_PROJECT_VERSION:STATIC=(.*)/\1/p' "$build/CMakeCache.txt")
exe=$build/kalvor.exe
installer=$build/kalvor-$version-win64.exe
zip=$build/kalvor-$version-win64.zip
archive=kalvor-$version-source.tar.gz
for f in "$exe" "$installer" "$zip" "$build/$archive"; do [[ -f $f ]] || fail "$f is missing"; done

export KALVOR_WINEPREFIX=$work/wine
on_exit stop_wine
drive_c=$KALVOR_WINEPREFIX/drive_c
"$wine_run" cmd /c ver >/dev/null

# Every DLL the program imports is one of Windows' own (Wine has them in
# system32), or one of the API sets (api-ms-win-*) that Windows 10 resolves
# itself; Qt, libstdc++, libgcc and winpthread are linked in.
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -nE 's/^\s*DLL Name: (.*)/\1/p')
[[ -n "$dlls" ]] || fail "objdump lists no imports of $exe"
for dll in $dlls; do
  [[ ${dll,,} == api-ms-win-* || -f "$drive_c/windows/system32/${dll,,}" ]] ||
    fail "kalvor.exe needs $dll, which Windows does not have"
done
# shellcheck disable=SC2086,SC2116  # the names on one line
ok "kalvor.exe ($(( $(stat -c %s "$exe") / 1048576 )) MiB) imports only Windows' own DLLs: $(echo $dlls)"

# The zip: kalvor.exe, the licence, the notices, the source and the student's
# guide at its top.
listing=$(unzip -Z1 "$zip")
guides="navod.cs.html navod.en.html navod.html navod.hu.html navod.uk.html"
[[ "$(LC_ALL=C sort <<<"$listing" | tr '\n' ' ')" == "LICENSE.txt $archive kalvor.exe licencie.txt $guides " ]] ||
  fail "unexpected contents of $(basename "$zip"): $listing"
unzip -p "$zip" kalvor.exe | cmp -s - "$exe" || fail "the zip's kalvor.exe differs from the built one"
ok "$(basename "$zip") holds kalvor.exe, LICENSE.txt, licencie.txt, $archive and $guides"

# The source is the build's, and says how it rebuilds kalvor.exe.
unzip -p "$zip" "$archive" >"$work/$archive"
cmp -s "$work/$archive" "$build/$archive" || fail "the zip's $archive differs from the built one"
tar -xzOf "$work/$archive" "kalvor-$version-source/ZDROJ.txt" >"$work/ZDROJ.txt" ||
  fail "$archive holds no ZDROJ.txt"
grep -q "scripts/build-windows.sh" "$work/ZDROJ.txt" && grep -q "apt-get source mingw-w64=" "$work/ZDROJ.txt" ||
  fail "ZDROJ.txt does not say how kalvor.exe is rebuilt: $(cat "$work/ZDROJ.txt")"
ok "$archive in the zip is the built source; its ZDROJ.txt says how to rebuild kalvor.exe"

# The notices name what kalvor.exe holds besides Kalvor, each with its licence.
check_notices() {  # FILE
  local name
  for name in "Kalvor $version (MIT)" "Qt 6.4.2 (LGPL-3.0-only)" qtbase_sk.qm zlib PCRE2 FreeType HarfBuzz LibPNG \
              double-conversion "MinGW-w64" "libstdc++"; do
    grep -q "^== .*$name" "$1" || fail "$1 does not name $name"
  done
  grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$1" || fail "$1 lacks the LGPL's text"
  grep -q "^Zdrojový kód: $archive" "$1" || fail "$1 does not say where Kalvor's source is"
}
unzip -p "$zip" licencie.txt >"$work/licencie.txt"
check_notices "$work/licencie.txt"
ok "licencie.txt in the zip names Kalvor and its source, Qt, the code Qt compiles in and the MinGW-w64 run time"

# Before it installs, the installer shows the notices on its licence page:
# its second page, after the welcome. Read off the screen with OCR.
start_xvfb
"$wine_run" "$installer" >"$work/installer.log" 2>&1 &
installer_pid=$!
setup=$(wait_for_window 60 "Kalvor.*") || fail "the installer showed no window: $(cat "$work/installer.log")"
sleep 2
xdotool key --window "$setup" Return
sleep 2
/usr/bin/import -window "$setup" "$work/licence-page.png"
convert "$work/licence-page.png" -resize 300% "$work/licence-page-large.png"
tesseract "$work/licence-page-large.png" - -l eng --psm 6 >"$work/licence-page.txt" 2>/dev/null || true
# The first line and the licence named after it ("1.0.0" may be read as
# "1.9.0", and the Slovak letters without their marks).
grep -qi "Kalvor .* licencie a zdroj" "$work/licence-page.txt" &&
  grep -q "program pod licenciou MIT" "$work/licence-page.txt" ||
  fail "the installer's licence page does not show the notices (read: $(cat "$work/licence-page.txt"))"
kill "$installer_pid" 2>/dev/null || true
stop_wine
ok "the installer's licence page shows the notices, Kalvor's first"

# The installer, silently, to its default folder.
"$wine_run" "$installer" /S || fail "the installer failed"
stop_wine
target="$drive_c/Program Files/Kalvor"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kalvor"
[[ -f "$target/kalvor.exe" ]] || fail "no kalvor.exe in $target: $(ls -R "$drive_c/Program Files")"
cmp -s "$target/kalvor.exe" "$exe" || fail "the installed kalvor.exe differs from the built one"
[[ -f "$target/Uninstall.exe" ]] || fail "no uninstaller in $target"
[[ -f "$menu/Kalvor.lnk" ]] || fail "no Start-menu entry Kalvor.lnk: $(find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" -name '*.lnk')"
ok "installed: C:\\Program Files\\Kalvor\\kalvor.exe, Uninstall.exe and the Start-menu entry Kalvor"
cmp -s "$target/licencie.txt" "$work/licencie.txt" || fail "the installed licencie.txt differs from the zip's"
cmp -s "$target/$archive" "$build/$archive" || fail "the installed $archive differs from the built one"
ok "licencie.txt and $archive installed beside kalvor.exe"

# The student's guide beside kalvor.exe, in the zip and installed, with its
# Start-menu entry: the page the build rendered, UTF-8 with its Slovak letters.
for language in sk hu uk cs en; do
  name=navod.html
  [[ $language == sk ]] || name=navod.$language.html
  unzip -p "$zip" "$name" >"$work/$name"
  for page in "$work/$name" "$target/$name"; do
    cmp -s "$page" "$build/docs/$name" || fail "$page differs from the built docs/$name"
    "$src/packaging/check-guide-page.sh" "$page" "$language" || fail "$page is not the student's guide"
  done
done
[[ -f "$menu/Návod.lnk" ]] || fail "no Start-menu entry Návod.lnk: $(ls "$menu")"
ok "navod*.html (sk, hu, uk, cs, en) in the zip and installed, valid UTF-8; the Start-menu entry Návod"

# The installed program shows its window.
(cd "$target" && LC_ALL=C.UTF-8 "$wine_run" "C:\\Program Files\\Kalvor\\kalvor.exe") \
  >"$work/kalvor.log" 2>&1 &
kill_at_exit $!
wait_for_window 60 Kalvor >/dev/null ||
  fail "the installed program showed no window 'Kalvor': $(cat "$work/kalvor.log")"
stop_wine
ok "the installed kalvor.exe shows its window"

# The uninstaller copies itself away and runs from there; wait for it.
"$wine_run" "$target/Uninstall.exe" /S || fail "the uninstaller failed"
for _ in $(seq 60); do [[ -e "$target" || -e "$menu" ]] || break; sleep 0.5; done
[[ ! -e "$target/kalvor.exe" ]] || fail "the uninstaller left kalvor.exe behind"
[[ ! -e "$menu/Kalvor.lnk" ]] || fail "the uninstaller left the Start-menu entry behind"
for name in $guides; do [[ ! -e "$target/$name" ]] || fail "the uninstaller left $name behind"; done
[[ ! -e "$menu/Návod.lnk" ]] || fail "the uninstaller left the guide's Start-menu entry behind"
[[ ! -e "$target/$archive" ]] || fail "the uninstaller left $archive behind"
ok "uninstalled: program and Start-menu entry removed"

echo "Windows package checks passed: $(basename "$installer"), $(basename "$zip")"
