#!/usr/bin/env bash
# kalvor.exe under Wine and Xvfb in the language of Wine's locale, as on a
# Windows set to Hungarian or Ukrainian, and in the one its command line
# names, read off the window by OCR: the heading and the settings button's
# caption. Wine takes its locale and its display language from LC_ALL, with
# no locale generated on the host; the test checks the locale Wine reports
# (HKCU\Control Panel\International), and the window shows the display
# language Qt was given. A pick kept in the prefix would come first: the
# test removes it.
# Usage: real_window_wine_language_test.sh path/to/kalvor.exe
set -euo pipefail
exe=$1

source "$(dirname "$0")/../desktop.sh"
probe=$(dirname "$0")/../window_probe.sh
start_xvfb
on_exit stop_wine

"$wine_run" reg delete 'HKCU\Software\Kalvor\Kalvor' /v language /f >/dev/null 2>&1 || true

# (tests/wine-run.sh is a bash script: bash warns that the host has no such
# locale, which is no matter to Wine.)
wine_locale() {  # LC_ALL: prints the locale Wine reports under it
  env LC_ALL="$1" "$wine_run" reg query 'HKCU\Control Panel\International' /v LocaleName 2>/dev/null |
    tr -d '\r' | awk '$1 == "LocaleName" { print $3 }'
}

# Runs kalvor.exe with the locale and arguments given until its window
# shows; leaves its window id in $wid, and where its client area lies in
# Wine's window, found by the upper mark, in $left and $top.
start() {  # LC_ALL ARGUMENT...
  local locale=$1 _
  shift
  env LC_ALL="$locale" "$wine_run" "$exe" "$@" >"$work/kalvor.log" 2>&1 &
  kill_at_exit $!
  wid=$(wait_for_window 60 Kalvor) || fail "no window 'Kalvor' appeared: $(cat "$work/kalvor.log")"
  probed=()
  for _ in {1..20}; do
    /usr/bin/import -window "$wid" "$work/shot.png"
    probe_window "$work/shot.png" && break
    sleep 0.5
  done
  [[ -n ${probed[client]:-} ]] || fail "no upper mark in the window"
  read -r left top <<<"${probed[client]}"
}
stop() {
  local _
  stop_wine
  for _ in {1..40}; do xdotool search --onlyvisible --name '^Kalvor$' >/dev/null || return 0; sleep 0.25; done
  fail "the window 'Kalvor' stays after Wine ended"
}

# OCR of a part of the client area, spaces and apostrophes aside (the
# heading's monospaced capitals read as small letters at times: case aside
# too).
read_part() {  # X Y W H OCR-LANGUAGE
  /usr/bin/import -window "$wid" "$work/shot.png"
  "$probe" --read "$((left + $1)),$((top + $2)),$3,$4" --language "$5" "$work/shot.png" |
    sed -e "s/’//g; s/[ ']//g" | tr -d '\n'
}

expect() {  # WHAT HEADING SETTINGS OCR-LANGUAGE
  local heading settings wanted=${2//’/}
  heading=$(read_part 40 0 210 31 "$4")
  # Inside the focus frame Wine draws in the button (at 12,360, 75 x 25).
  settings=$(read_part 16 364 67 17 "$4")
  [[ ${heading,,} == "${wanted,,}" ]] || fail "$1: the heading reads \"$heading\", not \"$2\""
  [[ $settings == "$3" ]] || fail "$1: the settings button reads \"$settings\", not \"$3\""
  echo "ok: $1: \"$2\", \"$3\""
}

passed=0
for case in "hu_HU.UTF-8 hu-HU Viszkozitás Beállítások hun" "uk_UA.UTF-8 uk-UA В’язкість Параметри ukr"; do
  read -r locale reported heading settings ocr <<<"$case"
  [[ $(wine_locale "$locale") == "$reported" ]] ||
    fail "Wine reports the locale '$(wine_locale "$locale")' for LC_ALL=$locale, not $reported"
  start "$locale"
  expect "LC_ALL=$locale (Wine: $reported)" "$heading" "$settings" "$ocr"
  stop
  passed=$((passed + 1))
done

# The command line's language over Wine's English.
[[ $(wine_locale C.UTF-8) == en-US ]] || fail "Wine reports the locale '$(wine_locale C.UTF-8)' for LC_ALL=C.UTF-8, not en-US"
start C.UTF-8 --language uk
expect "--language uk, LC_ALL=C.UTF-8 (Wine: en-US)" "В’язкість" "Параметри" ukr
stop
passed=$((passed + 1))
echo "$passed passed, 0 failed"
