#!/usr/bin/env bash
# Builds Kalvor for 64-bit Windows into build/windows/: kalvor.exe (one static
# file), the installer kalvor-<version>-win64.exe and the portable
# kalvor-<version>-win64.zip. Builds and caches Qt for Windows first when it is
# not cached yet (scripts/windows-qt.sh; 40 minutes or more), and GoogleTest.
# Runs no tests: `ctest --preset windows` then runs them under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows

KALVOR_QT_WINDOWS=$(scripts/windows-qt.sh)
KALVOR_GTEST_WINDOWS=$(scripts/windows-googletest.sh)
export KALVOR_QT_WINDOWS KALVOR_GTEST_WINDOWS

# A build folder configured against another cached Qt starts afresh.
cache=build/windows/CMakeCache.txt
if [[ -f $cache ]] && ! grep -qF "$KALVOR_QT_WINDOWS/" "$cache"; then
  rm -rf build/windows
fi
cmake --preset windows >/dev/null
cmake --build --preset windows

rm -f build/windows/kalvor-*-win64.exe build/windows/kalvor-*-win64.zip
(cd build/windows && cpack >cpack.log 2>&1) || {
  echo "build-windows: cpack failed:" >&2
  tail -n 30 build/windows/cpack.log >&2
  exit 1
}
ls -l build/windows/kalvor.exe build/windows/kalvor-*-win64.exe build/windows/kalvor-*-win64.zip
