#!/usr/bin/env bash
# Builds Qt for WebAssembly (static, single-threaded, Release) from Debian's
# own qt6-base source, with Debian's Emscripten, and caches it under
#   ${XDG_CACHE_HOME:-$HOME/.cache}/kalvor/qt-web-<version>-<key>/
# beside the Qt for Windows; <key> is a hash of the Qt version, the configure
# options, Emscripten's version, its CMake toolchain file and the patches in
# qt/patches/, applied to the source before configuring (each says
# in its header what it changes and why). Prints the path
# of the cached Qt. A failed build says which step failed and removes what it
# made (KALVOR_KEEP_QT_BUILD=1 keeps the build tree).
# With --prefix it only prints where this tree's Qt is, or would be, cached:
# the same path means the same options, toolchain and patches, byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/qt/build.sh"

qt_build_settings web
emscripten=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null) ||
  fail "emscripten is not installed (scripts/install-deps.sh web installs it)"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# What both Qt builds share (qt/options.sh), and for the browser:
# optimised for size (the page is downloaded at a first visit), no threads,
# no Qt Test. WebAssembly draws through WebGL, so OpenGL stays;
# precompiled headers stay too, since two sources of the platform plugin
# count on them for their includes.
source "$qt_dir/options.sh"
qt_trim_options
options=(
  "${qt_common_options[@]}"
  -DFEATURE_optimize_size=ON
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DBUILD_WITH_PCH=ON
  -DFEATURE_thread=OFF -DFEATURE_testlib=OFF
  "${qt_trim_options[@]}"
)

patches=("$qt_dir"/patches/*.patch)
key=$(qt_cache_key "$version:$emscripten" "$toolchain" "${patches[@]}" -- "${options[@]}")
prefix=$cache/qt-web-$upstream-$key

if [[ ${1:-} == --prefix || -f $prefix/lib/cmake/Qt6/qt.toolchain.cmake ]]; then
  echo "$prefix"
  exit 0
fi

# Emscripten's optimiser loads acorn from Debian's Node modules.
export NODE_PATH=/usr/share/nodejs

build_qt() {  # PARTIAL WORK
  fetch_qt_source "$2" "$version"
  apply_qt_patches "$2/source/qt" "${patches[@]}"
  make_emsdk "$2/emsdk"
  build_qt_from_source "$1" "$2" "$prefix" "$toolchain" "$jobs" EMSDK="$2/emsdk" -- "${options[@]}"
}

say "building Qt $version for WebAssembly into $prefix (about 830 steps)"
mkdir -p "$cache"
keep_failed_work=${KALVOR_KEEP_QT_BUILD:-0}
build_cache_entry "$prefix" "$cache/qt-web-build-$key" build_qt
echo "$prefix"
