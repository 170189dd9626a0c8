#!/usr/bin/env bash
# Builds Kalvor for 64-bit Windows into build/windows/. The chain:
#  1. Qt for Windows, built once and cached (qt/windows.sh; 40 minutes
#     or more the first time), and GoogleTest likewise
#     (scripts/googletest.sh windows); their paths go to the preset through
#     KALVOR_QT_WINDOWS and KALVOR_GTEST_WINDOWS;
#  2. `cmake --preset windows` and its build: kalvor.exe (one static file);
#  3. cpack: the installer kalvor-<version>-win64.exe and the portable
#     kalvor-<version>-win64.zip.
# Runs no tests. Then `ctest --preset windows` runs them under Wine
# (tests/wine-run.sh), and packaging/windows/check-package.sh build/windows
# checks the installer and the zip.
set -euo pipefail
cd "$(dirname "$0")/.."
source qt/build.sh
scripts/install-deps.sh windows

KALVOR_QT_WINDOWS=$(qt/windows.sh)
KALVOR_GTEST_WINDOWS=$(scripts/googletest.sh windows)
export KALVOR_QT_WINDOWS KALVOR_GTEST_WINDOWS

build_kalvor_preset windows "$KALVOR_QT_WINDOWS"
ls -l build/windows/kalvor.exe build/windows/kalvor-*-win64.exe build/windows/kalvor-*-win64.zip
