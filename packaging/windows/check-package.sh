#!/usr/bin/env bash
# Checks Kalvor's Windows packages in a Windows build folder, in a new, empty
# Wine prefix (a Windows with nothing installed): kalvor.exe needs no DLL that
# Windows lacks; the zip holds the program ready to run with its notices and
# its source; the installer asks for its language first and speaks the one
# picked, shows the notices on its licence page, installs silently with
# Start-menu entries and an uninstaller, in Slovak or in the language of
# /LANG=<LANGID>, which it sets as Kalvor's language on the machine
# (HKLM\Software\Kalvor\Kalvor, "language"); the installed program shows its
# window in that language, a student's own pick (HKCU) before it, and the
# uninstaller removes it all again, the machine's language too.
# Usage: packaging/windows/check-package.sh BUILD_DIR   (after scripts/build-windows.sh)
set -euo pipefail
# Wine in C.UTF-8 is an English Windows whose file names are UTF-8: in a
# locale the host has not generated, Wine writes no file whose name has a
# letter outside ASCII (the Start-menu entry "Útmutató").
export LC_ALL=C.UTF-8

[[ $# -eq 1 ]] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
src=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
source "$src/tests/desktop.sh"
make_work

# The program's languages, the first its own (ui/language/languages.tsv),
# and each one's student's guide as the build renders it.
list=$src/ui/language/languages.tsv
mapfile -t languages < <(awk -F'\t' '!/^#/ && NF && $1 != "code" { print $1 }' "$list")
[[ ${#languages[@]} -gt 1 ]] || fail "no languages in $list"
guide_page() { awk -F'\t' -v code="$1" '$1 == code { sub(/\.md$/, ".html", $4); print $4 }' "$list"; }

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
guides=$(for language in "${languages[@]}"; do guide_page "$language"; done | LC_ALL=C sort | paste -sd' ')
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
  for name in "Kalvor $version (MIT)" "Qt 6.4.2 (LGPL-3.0-only)" qtbase_sk.qm qtbase_hu.qm qtbase_uk.qm qtbase_cs.qm zlib PCRE2 FreeType HarfBuzz LibPNG \
              double-conversion "MinGW-w64" "libstdc++"; do
    grep -q "^== .*$name" "$1" || fail "$1 does not name $name"
  done
  grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$1" || fail "$1 lacks the LGPL's text"
  grep -q "^Zdrojový kód: $archive" "$1" || fail "$1 does not say where Kalvor's source is"
}
unzip -p "$zip" licencie.txt >"$work/licencie.txt"
check_notices "$work/licencie.txt"
ok "licencie.txt in the zip names Kalvor and its source, Qt, the code Qt compiles in and the MinGW-w64 run time"

# The visible windows' titles, for a message.
window_titles() {
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    printf '"%s" ' "$(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

# The installer asks for its language first (its dialog is titled
# "Kalvor"), and its pages speak the one picked, named in their title:
# Magyar, typed into the list, gives "Kalvor Telepítő".
start_xvfb
"$wine_run" "$installer" >"$work/installer.log" 2>&1 &
kill_at_exit $!
dialog=$(wait_for_window 60 Kalvor) || fail "the installer asked for no language: $(cat "$work/installer.log")"
sleep 2
xdotool key --window "$dialog" m
sleep 0.5
xdotool key --window "$dialog" Return
wait_for_window 60 "Kalvor Telepítő" >/dev/null ||
  fail "the installer's pages are not in Magyar, picked in its language dialog (windows: $(window_titles))"
stop_wine
ok "the installer asks for its language; Magyar picked, its pages speak Hungarian"

# Slovak is the dialog's choice: Enter alone gives Slovak pages. Before it
# installs, the installer shows the notices on its licence page: its second
# page, after the welcome. Read off the screen with OCR.
"$wine_run" "$installer" >"$work/installer.log" 2>&1 &
installer_pid=$!
dialog=$(wait_for_window 60 Kalvor) || fail "the installer asked for no language: $(cat "$work/installer.log")"
sleep 2
xdotool key --window "$dialog" Return
setup=$(wait_for_window 60 "Inštalácia programu Kalvor") ||
  fail "the installer's pages are not in Slovak, its language dialog's choice (windows: $(window_titles))"
ok "Slovenčina is the language dialog's choice: its pages speak Slovak"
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

# What the installer set as Kalvor's language on the machine, the value that
# QSettings("Kalvor", "Kalvor") falls back to (HKLM): empty when none.
machine_language() {
  "$wine_run" reg query 'HKLM\Software\Kalvor\Kalvor' /v language 2>/dev/null |
    tr -d '\r' | awk '$1 == "language" { print $3 }'
}
# Whether Kalvor left any key of its own in HKLM.
kalvor_keys_left() { "$wine_run" reg query 'HKLM\Software\Kalvor' >/dev/null 2>&1; }

# The page a Start-menu entry opens: the name of the file, as the shortcut
# holds it (UTF-16), without its folder.
link_target() { x86_64-w64-mingw32-strings -el "$1" | grep -m1 -i '\.html$' | sed 's/.*\\//'; }

# Starts the installed kalvor.exe with Wine in English (LC_ALL=C.UTF-8), so
# that its language comes from the registry, and checks by OCR that its
# window speaks LANGUAGE: the heading and the settings button's caption
# (read inside the focus frame Wine draws in the button).
installed_program_speaks() {  # LANGUAGE
  local heading settings ocr read_heading read_settings _
  case $1 in
    sk) heading=Viskozita settings=Nastavenia ocr=slk ;;
    hu) heading=Viszkozitás settings=Beállítások ocr=hun ;;
    en) heading=Viscosity settings=Settings ocr=eng ;;
    *) fail "installed_program_speaks: no words for $1" ;;
  esac
  (cd "$target" && LC_ALL=C.UTF-8 "$wine_run" "C:\\Program Files\\Kalvor\\kalvor.exe") \
    >"$work/kalvor.log" 2>&1 &
  local pid=$! wid
  kill_at_exit $pid
  wid=$(wait_for_window 60 Kalvor) ||
    fail "the installed program showed no window 'Kalvor': $(cat "$work/kalvor.log")"
  probed=()
  for _ in {1..20}; do
    /usr/bin/import -window "$wid" "$work/kalvor-$1.png"
    probe_window "$work/kalvor-$1.png" && break
    sleep 0.5
  done
  [[ -n ${probed[client]:-} ]] || fail "no upper mark in the installed program's window"
  local left top
  read -r left top <<<"${probed[client]}"
  read_heading=$("$src/tests/window_probe.sh" --read "$((left + 40)),$top,210,31" --language "$ocr" \
                   "$work/kalvor-$1.png" | tr -d ' \n')
  read_settings=$("$src/tests/window_probe.sh" --read "$((left + 16)),$((top + 364)),67,17" --language "$ocr" \
                    "$work/kalvor-$1.png" | tr -d ' \n')
  stop_wine
  wait "$pid" 2>/dev/null || true
  [[ ${read_heading,,} == "${heading,,}" && $read_settings == "$settings" ]] ||
    fail "the installed program does not speak $1: it reads \"$read_heading\", \"$read_settings\"," \
         "not \"$heading\", \"$settings\""
}

# The installer, silently, to its default folder: in Slovak.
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
for language in "${languages[@]}"; do
  name=$(guide_page "$language")
  unzip -p "$zip" "$name" >"$work/$name"
  for page in "$work/$name" "$target/$name"; do
    cmp -s "$page" "$build/docs/$name" || fail "$page differs from the built docs/$name"
    "$src/packaging/check-guide-page.sh" "$page" "$language" || fail "$page is not the student's guide"
  done
done
[[ -f "$menu/Návod.lnk" ]] || fail "no Start-menu entry Návod.lnk: $(ls "$menu")"
[[ $(link_target "$menu/Návod.lnk") == navod.html ]] ||
  fail "the Start-menu entry Návod opens $(link_target "$menu/Návod.lnk"), not navod.html"
[[ $(find "$menu" -name '*.lnk' | wc -l) -eq 3 ]] || fail "Start-menu entries other than Kalvor, Návod and Uninstall: $(ls "$menu")"
ok "navod*.html (${languages[*]}) in the zip and installed, valid UTF-8; the Start-menu entry Návod opens navod.html"

# Kalvor's language on the machine, and the installed program in it, though
# Wine itself is English.
[[ $(machine_language) == sk ]] ||
  fail "the silent installer set the language '$(machine_language)' in HKLM\\Software\\Kalvor\\Kalvor, not sk"
installed_program_speaks sk
ok "HKLM\\Software\\Kalvor\\Kalvor: language sk; the installed kalvor.exe shows its window in Slovak"

# The uninstaller copies itself away and runs from there; wait for it.
"$wine_run" "$target/Uninstall.exe" /S || fail "the uninstaller failed"
for _ in $(seq 60); do [[ -e "$target" || -e "$menu" ]] || break; sleep 0.5; done
[[ ! -e "$target/kalvor.exe" ]] || fail "the uninstaller left kalvor.exe behind"
[[ ! -e "$menu/Kalvor.lnk" ]] || fail "the uninstaller left the Start-menu entry behind"
for name in $guides; do [[ ! -e "$target/$name" ]] || fail "the uninstaller left $name behind"; done
[[ ! -e "$menu/Návod.lnk" ]] || fail "the uninstaller left the guide's Start-menu entry behind"
[[ ! -e "$target/$archive" ]] || fail "the uninstaller left $archive behind"
! kalvor_keys_left || fail "the uninstaller left HKLM\\Software\\Kalvor behind: $("$wine_run" reg query 'HKLM\Software\Kalvor' /s)"
ok "uninstalled: program, Start-menu entries and the machine's language removed"

# In Hungarian, silently: /LANG= takes the language's LANGID.
"$wine_run" "$installer" /S /LANG=1038 || fail "the installer failed with /LANG=1038"
stop_wine
[[ $(machine_language) == hu ]] ||
  fail "the installer with /LANG=1038 set the language '$(machine_language)', not hu"
[[ -f "$menu/Útmutató.lnk" ]] || fail "no Start-menu entry Útmutató.lnk: $(ls "$menu")"
[[ $(link_target "$menu/Útmutató.lnk") == navod.hu.html ]] ||
  fail "the Start-menu entry Útmutató opens $(link_target "$menu/Útmutató.lnk"), not navod.hu.html"
[[ $(find "$menu" -name '*.lnk' | wc -l) -eq 3 ]] || fail "Start-menu entries other than Kalvor, Útmutató and Uninstall: $(ls "$menu")"
ok "installed with /LANG=1038: language hu in HKLM; the Start-menu entry Útmutató opens navod.hu.html"
installed_program_speaks hu
ok "the installed kalvor.exe shows its window in Hungarian"
# A student's own pick (HKCU) comes before the machine's.
"$wine_run" reg add 'HKCU\Software\Kalvor\Kalvor' /v language /d en /f >/dev/null ||
  fail "cannot set the student's language in HKCU"
installed_program_speaks en
"$wine_run" reg delete 'HKCU\Software\Kalvor\Kalvor' /v language /f >/dev/null
ok "a student's pick in HKCU (en) comes before the machine's Hungarian"
# Installed again (an update): the dialog's choice is the language the
# machine has, Hungarian, so that Enter keeps the class's language; and the
# question whether to uninstall the earlier version first is asked in it.
"$wine_run" "$installer" >"$work/installer.log" 2>&1 &
kill_at_exit $!
dialog=$(wait_for_window 60 Kalvor) || fail "the installer asked for no language: $(cat "$work/installer.log")"
sleep 2
xdotool key --window "$dialog" Return
wait_for_window 60 "Kalvor Telepítő" >/dev/null ||
  fail "installed again, the installer's choice is not the machine's Magyar (windows: $(window_titles))"
sleep 2
[[ $(window_titles) != *Setup* ]] || fail "installed again, a window speaks English: $(window_titles)"
stop_wine
ok "installed again, the language dialog's choice is the machine's Magyar, and it asks in Hungarian"
# The uninstaller speaks the language the installer set (its title, as
# Wine gives it, ends in a space).
"$wine_run" "$target/Uninstall.exe" >"$work/uninstaller.log" 2>&1 &
kill_at_exit $!
wait_for_window 60 "Kalvor Eltávolító ?" >/dev/null ||
  fail "the uninstaller does not speak Hungarian (windows: $(window_titles))"
stop_wine
ok "the uninstaller speaks Hungarian: \"Kalvor Eltávolító\""
"$wine_run" "$target/Uninstall.exe" /S || fail "the uninstaller failed"
for _ in $(seq 60); do [[ -e "$target" || -e "$menu" ]] || break; sleep 0.5; done
[[ ! -e "$target/kalvor.exe" ]] || fail "the uninstaller left kalvor.exe behind"
[[ ! -e "$menu" ]] || fail "the uninstaller left Start-menu entries behind: $(ls "$menu")"
! kalvor_keys_left || fail "the uninstaller left HKLM\\Software\\Kalvor behind: $("$wine_run" reg query 'HKLM\Software\Kalvor' /s)"
ok "uninstalled: program, the Start-menu entry Útmutató and the machine's language removed"

echo "Windows package checks passed: $(basename "$installer"), $(basename "$zip")"
