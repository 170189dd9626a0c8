#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing Kalvor needs.
# Usage: scripts/install-deps.sh run|test|windows
# Does nothing when every package is already there; never asks questions.
set -euo pipefail

# cmark-gfm renders the student's guide (docs/navod.md) to the HTML page that
# the packages ship; its tables need the GitHub flavour.
run_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
              fonts-liberation cmark-gfm)
test_packages=("${run_packages[@]}" libgtest-dev xvfb xauth xdotool x11-utils imagemagick
               clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file libx11-dev
               qt6-base-private-dev)
# The Windows build: MinGW-w64, Qt's source package unpacked by dpkg-source,
# GoogleTest's sources, NSIS and zip for the installer, Wine and OCR for its tests.
windows_packages=("${test_packages[@]}" g++-mingw-w64-x86-64-posix xz-utils googletest
                  nsis zip wine wine64 tesseract-ocr tesseract-ocr-eng)

case "${1:-test}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  windows) wanted=("${windows_packages[@]}") ;;
  *) echo "usage: $0 run|test|windows" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq </dev/null
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
