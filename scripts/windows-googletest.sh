#!/usr/bin/env bash
# Builds GoogleTest for 64-bit Windows from Debian's googletest sources with the
# MinGW-w64 toolchain and caches it under
#   ${XDG_CACHE_HOME:-$HOME/.cache}/kalvor/googletest-windows-<version>-<key>/
# (the key hashes the toolchain file). Prints the path of the cached build.
# Moved into place only when complete; a failed build leaves nothing behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalvor
die() { echo "windows-googletest: FAILED: $*" >&2; exit 1; }

version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null) ||
  die "googletest is not installed (scripts/install-deps.sh windows installs it)"
toolchain=$root/cmake/mingw-w64-x86_64.cmake
key=$(cat "$toolchain" | sha256sum | cut -c1-12)
prefix=$cache/googletest-windows-${version%%-*}-$key

if [[ -f $prefix/lib/cmake/GTest/GTestConfig.cmake ]]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/googletest-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake -S /usr/src/googletest -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_GMOCK=OFF -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$work/install" \
  >"$work/log" 2>&1 || die "configuring GoogleTest failed: $(tail -n 20 "$work/log")"
cmake --build "$work/build" >>"$work/log" 2>&1 || die "building GoogleTest failed: $(tail -n 30 "$work/log")"
cmake --install "$work/build" >>"$work/log" 2>&1 || die "installing GoogleTest failed: $(tail -n 20 "$work/log")"
rm -rf "$prefix"
mv "$work/install" "$prefix"
echo "$prefix"
