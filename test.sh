#!/usr/bin/env bash
# Builds Kalvor and runs every test; exits non-zero on any failure:
#  0. no two files of the tree whose paths differ only in case;
#  1. the whole suite (logic, windows offscreen, the real program under Xvfb);
#  2. the same suite under AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. the number readers under libFuzzer for a short bounded time;
#  4. the Debian package: built, validated, unpacked and started;
#  5. Windows: kalvor.exe, its installer and zip cross-built (Qt for Windows is
#     built once and cached), the tests under Wine, the installer under Wine;
#  6. web browsers: the page and its zip built with Emscripten (Qt for
#     WebAssembly is built once and cached), the logic's tests under Node,
#     the page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"

echo "== paths that differ only in case"
# Windows' and macOS' file systems ignore case: of two paths that differ only
# in case a clone there keeps one, and the build breaks. Every file and every
# folder above it is compared.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  paths=$(git ls-files)
else
  paths=$(find . -path ./build -prune -o -type f -print | sed 's|^\./||')
fi
clashes=$(printf '%s\n' "$paths" |
  awk -F/ '{ p = $1; print p; for (i = 2; i <= NF; i++) { p = p "/" $i; print p } }' |
  sort -u | sort -f | uniq -Di)
if [ -n "$clashes" ]; then
  echo "test.sh: these paths differ only in case; Windows and macOS keep one of each:" >&2
  printf '%s\n' "$clashes" | sed 's/^/  /' >&2
  exit 1
fi

scripts/install-deps.sh web

echo "== tests"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

echo "== fuzzing"
scripts/fuzz.sh

echo "== package"
packaging/check-package.sh build/test

echo "== Windows: kalvor.exe, installer and zip; tests and installer under Wine"
scripts/build-windows.sh
ctest --preset windows
packaging/windows/check-package.sh build/windows

echo "== web browsers: the page and its zip; the logic under Node, the page in headless Chromium"
scripts/build-web.sh
ctest --preset web
