#!/usr/bin/env bash
# Load benchmark of Kalvor's page in headless Chromium. Prints figures;
# passes or fails nothing.
#   bench/web.sh [loads] [CMake options...]   (default 7 loads of each page)
# Builds into build/bench-web (or the folder KALVOR_BENCH_BUILD names),
# against the cached Qt for WebAssembly (qt/web.sh, or the one
# KALVOR_QT_WEB names) and with the web preset's settings plus the given
# options, Kalvor's page and a page whose program shows one window with one
# label (bench/bare_window.cpp): what any Qt program with text costs in a
# browser, Kalvor's floor. Then serves both folders and loads them
# alternately (bench/web_load.mjs): bytes as files and with gzip, time from
# navigation to the window painted, the renderer's and WebAssembly's memory.
set -euo pipefail
cd "$(dirname "$0")/.."
loads=${1:-7}
shift || true
source qt/build.sh
scripts/install-deps.sh web

KALVOR_QT_WEB=${KALVOR_QT_WEB:-$(qt/web.sh)}
export KALVOR_QT_WEB
make_emsdk build/web-emsdk
EMSDK=$(pwd)/build/web-emsdk NODE_PATH=/usr/share/nodejs
export EMSDK NODE_PATH

build=${KALVOR_BENCH_BUILD:-build/bench-web}
cmake --preset web --fresh -B "$build" -DKALVOR_BUILD_TESTS=OFF -DKALVOR_BUILD_BENCH=ON "$@" \
  >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; fail "configuring $build failed"; }
cmake --build "$build" --target kalvor kalvor_page kalvor_service_worker bare_window
say "Qt: $KALVOR_QT_WEB"
options="$*"
say "options: ${options:-none besides the web preset}"
for file in "$build"/page/kalvor.wasm "$build"/bench/page/bare_window.wasm; do
  say "$(basename "$file"): $(stat -c %s "$file") bytes, $(gzip -6c "$file" | wc -c) with gzip"
done
node bench/web_load.mjs "$loads" kalvor="$build"/page/kalvor.html \
  "one label=$build/bench/page/label.html:0,0,255:100"
