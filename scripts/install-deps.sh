#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing Kalvor needs.
# Usage: scripts/install-deps.sh run|test|windows|web|bench
# Does nothing when every package is already there; never asks questions.
# "web" also installs the page test's Node modules (puppeteer-core, as
# tests/web/package-lock.json pins it) into tests/web/node_modules.
set -euo pipefail

# cmark-gfm renders the student's guide (docs/navod.md) to the HTML page that
# the packages ship; its tables need the GitHub flavour. PulseAudio's client
# library plays the clicks at the marks; the program loads it only for a
# screen reader, so building needs only its header (libpulse-dev).
# Qt's lrelease (qt6-l10n-tools, found by CMake through qt6-tools-dev)
# compiles Kalvor's translations; qt6-translations-l10n holds Qt's own.
run_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
              qt6-l10n-tools qt6-tools-dev fonts-liberation2 cmark-gfm libpulse-dev)
# The clicks' tests: a PulseAudio server and its recorder (pulseaudio-utils),
# a session bus of their own (dbus-daemon, dbus-send) and the AT-SPI
# bus that D-Bus starts on it, whose switch says a screen reader runs.
test_packages=("${run_packages[@]}" libgtest-dev xvfb xauth xdotool x11-utils imagemagick
               clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file libx11-dev
               qt6-base-private-dev python3-debian pulseaudio pulseaudio-utils dbus at-spi2-core
               # fontTools, which cuts the page's fonts to Kalvor's letters
               # (scripts/subset-font.py); the tests check the cut faces.
               python3-fonttools
               # The screen reader that tests/ui/orca_test.sh listens to.
               orca
               # The clipboard's and the selection's owner for the paste test
               # (tests/ui/real_window_paste_test.sh).
               xclip
               # OCR in each of the program's languages, which
               # tests/ui/real_window_language_test.sh reads the window in.
               tesseract-ocr tesseract-ocr-eng tesseract-ocr-hun tesseract-ocr-ukr tesseract-ocr-ces
               tesseract-ocr-slk)
# The Windows build: MinGW-w64, Qt's source package unpacked by dpkg-source,
# GoogleTest's sources, NSIS and zip for the installer, Wine, unzip and OCR for
# its tests (the installed program and kalvor.exe under Wine are read in
# Slovak, Hungarian and Ukrainian).
windows_packages=("${test_packages[@]}" g++-mingw-w64-x86-64-posix xz-utils googletest
                  nsis zip unzip wine wine64 tesseract-ocr tesseract-ocr-eng tesseract-ocr-slk
                  tesseract-ocr-hun tesseract-ocr-ukr)
# The page for web browsers: Emscripten (its Node.js comes with it, or is the
# machine's own), patch for the patches to Qt's source, rsvg-convert for the
# page's icons, and Chromium, which the page test drives headless.
web_packages=("${windows_packages[@]}" emscripten chromium patch librsvg2-bin
              # The page in the students' other engines (tests/web/engines_test.mjs):
              # Firefox ESR, driven by puppeteer-core over WebDriver BiDi, and
              # WebKitGTK's WebDriver with its MiniBrowser, both under Xvfb,
              # where Mesa's software OpenGL (llvmpipe) gives them WebGL.
              firefox-esr webkit2gtk-driver libgl1-mesa-dri)
# The benchmarks (bench/): wasm-objdump reads the page's program.
bench_packages=("${web_packages[@]}" wabt)

case "${1:-test}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  windows) wanted=("${windows_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  bench) wanted=("${bench_packages[@]}") ;;
  *) echo "usage: $0 run|test|windows|web|bench" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq </dev/null
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

if [[ ${1:-test} == web || ${1:-test} == bench ]]; then
  web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
  # The lock file copied in after a complete install marks the modules as
  # those the lock file names.
  stamp=$web_tests/node_modules/.installed-from-package-lock.json
  if ! cmp -s "$web_tests/package-lock.json" "$stamp"; then
    echo "Installing the page test's Node modules into $web_tests/node_modules"
    npm ci --prefix "$web_tests" --ignore-scripts --no-audit --no-fund --loglevel=error </dev/null
    cp "$web_tests/package-lock.json" "$stamp"
  fi
fi
