#!/usr/bin/env bash
# The source that travels with the page is whole: taken out of the page's zip
# and out of the page in one file (the same bytes as the build's archive),
# unpacked into an empty folder, it builds Kalvor for Linux, and the program
# built starts; written again from the unpacked tree it gives the same bytes;
# and the Qt for WebAssembly that its scripts and patches describe is, key for
# key, the cached Qt the page was built against: the patches in it are the
# ones that Qt was built with, byte for byte.
# Usage: source_test.sh WEB_BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
source "$(dirname "$0")/../../scripts/common.sh"
make_work

archive=kalvor-$version-source.tar.gz
top=kalvor-$version-source
zip=$build/kalvor-$version-web.zip
one_file=$build/kalvor-$version.html
for f in "$build/$archive" "$zip" "$one_file"; do [[ -f $f ]] || fail "$f is missing"; done

unzip -p "$zip" "kalvor-$version-web/$archive" >"$work/from-zip.tar.gz" ||
  fail "$(basename "$zip") holds no kalvor-$version-web/$archive"
cmp -s "$work/from-zip.tar.gz" "$build/$archive" || fail "the zip's $archive differs from the build's"
sed -n 's|.*<script type="application/gzip" id="source-archive">\([^<]*\)</script>.*|\1|p' "$one_file" |
  base64 -d >"$work/from-one-file.tar.gz" 2>/dev/null || fail "the page in one file holds no readable #source-archive"
cmp -s "$work/from-one-file.tar.gz" "$build/$archive" ||
  fail "the source inside $(basename "$one_file") differs from the build's $archive"
ok "the page's zip and the page in one file carry the build's $archive ($(stat -c %s "$build/$archive") bytes)"

mkdir "$work/empty"
tar -xzf "$work/from-zip.tar.gz" -C "$work/empty"
src=$work/empty/$top
[[ -f $src/CMakeLists.txt && -f $src/ZDROJ.txt ]] || fail "$archive does not unpack to $top/ with CMakeLists.txt and ZDROJ.txt"
[[ $(ls "$work/empty") == "$top" ]] || fail "$archive unpacks more than $top/: $(ls "$work/empty")"
for package in qt6-base qt6-translations emscripten mingw-w64 fonts-liberation2; do
  grep -q "apt-get source $package=" "$src/ZDROJ.txt" || fail "ZDROJ.txt does not name the source package $package"
done
ok "$archive unpacks into $top/; ZDROJ.txt names the Debian source packages"

# The Qt for WebAssembly that the unpacked scripts and patches build is the
# cached one the page was linked with.
built_with=$(sed -n 's|^Qt6_DIR:PATH=\(.*\)/lib/cmake/Qt6$|\1|p' "$build/CMakeCache.txt")
[[ -n $built_with ]] || fail "$build/CMakeCache.txt does not say which Qt the page was built against"
described=$("$src/qt/web.sh" --prefix)
[[ $described == "$built_with" ]] ||
  fail "the unpacked source describes the Qt $described, the page was built against $built_with"
ok "the patches and options in $archive are those of the cached Qt the page was built with ($(basename "$built_with"))"

# Built from the unpacked source alone, with Debian's Qt, as on Linux.
logged "$work/configure.log" "configuring the unpacked source" \
  env -u CMAKE_TOOLCHAIN_FILE -u EMSDK cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DKALVOR_BUILD_TESTS=OFF
logged "$work/build.log" "building kalvor from the unpacked source" \
  cmake --build "$work/build" --target kalvor kalvor_source_archive
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$work/build/ui/kalvor" >"$work/kalvor.log" 2>&1 || status=$?
[[ $status -eq 124 ]] || fail "kalvor built from the unpacked source ended with $status: $(cat "$work/kalvor.log")"
ok "kalvor builds from the unpacked source alone and runs"

cmp -s "$work/build/$archive" "$build/$archive" ||
  fail "$archive written again from the unpacked tree differs from the build's"
ok "$archive written again from the unpacked tree gives the same bytes"
