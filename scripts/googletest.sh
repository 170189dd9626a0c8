#!/usr/bin/env bash
# Builds GoogleTest from Debian's googletest sources for Windows (MinGW-w64) or
# for WebAssembly (Emscripten) and caches it under
#   ${XDG_CACHE_HOME:-$HOME/.cache}/kalvor/googletest-<platform>-<version>-<key>/
# (the key hashes the toolchain file, and Emscripten's version for the web).
# Prints the path of the cached build. Moved into place only when complete; a
# failed build leaves nothing behind.
# Usage: scripts/googletest.sh windows|web
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
source "$root/scripts/cache.sh"

platform=${1:-}
cache=$kalvor_cache
version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null) ||
  fail "googletest is not installed (scripts/install-deps.sh $platform installs it)"
case "$platform" in
  windows)
    toolchain=$root/cmake/mingw-w64-x86_64.cmake
    key=$(sha256sum <"$toolchain" | cut -c1-12) ;;
  web)
    toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    key=$( { dpkg-query -W -f='${Version}\n' emscripten; cat "$toolchain"; } | sha256sum | cut -c1-12) ;;
  *) echo "usage: $0 windows|web" >&2; exit 2 ;;
esac
prefix=$cache/googletest-$platform-${version%%-*}-$key

if [[ -f $prefix/lib/cmake/GTest/GTestConfig.cmake ]]; then
  echo "$prefix"
  exit 0
fi

# GoogleTest's CMake package finds its files relative to itself, so it may be
# installed into the partial folder and renamed.
build_googletest() {  # PARTIAL WORK
  logged "$2/configure.log" "configuring GoogleTest" \
    cmake -S /usr/src/googletest -B "$2/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_GMOCK=OFF -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$1"
  logged "$2/build.log" "building GoogleTest" cmake --build "$2/build"
  logged "$2/install.log" "installing GoogleTest" cmake --install "$2/build"
}
mkdir -p "$cache"
build_cache_entry "$prefix" "$(mktemp -d "$cache/googletest-build.XXXXXX")" build_googletest
echo "$prefix"
