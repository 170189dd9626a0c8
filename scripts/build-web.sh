#!/usr/bin/env bash
# Builds Kalvor's page for web browsers (WebAssembly) into build/web/. The chain:
#  1. Qt for WebAssembly, built once and cached (qt/web.sh; about 20
#     minutes the first time), and GoogleTest likewise
#     (scripts/googletest.sh web); their paths go to the preset through
#     KALVOR_QT_WEB and KALVOR_GTEST_WEB;
#  2. `cmake --preset web` and its build: build/web/page/ with kalvor.html,
#     kalvor.js, kalvor.wasm, the icons, the manifest, the service worker and
#     the notices, a folder any static
#     web server can serve;
#  3. cpack: kalvor-<version>-web.zip of that folder.
# Runs no tests. Then `ctest --preset web` runs the logic's tests under Node
# and the page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
source qt/build.sh
scripts/install-deps.sh web

KALVOR_QT_WEB=$(qt/web.sh)
KALVOR_GTEST_WEB=$(scripts/googletest.sh web)
export KALVOR_QT_WEB KALVOR_GTEST_WEB
# Qt's CMake files find Emscripten through an SDK folder (see make_emsdk).
make_emsdk build/web-emsdk
EMSDK=$(pwd)/build/web-emsdk NODE_PATH=/usr/share/nodejs
export EMSDK NODE_PATH

build_kalvor_preset web "$KALVOR_QT_WEB"
ls -l build/web/page build/web/kalvor-*-web.zip
