#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static, Release) from Debian's own qt6-base
# source, the same version as the installed host tools, and caches it under
#   ${XDG_CACHE_HOME:-$HOME/.cache}/kalvor/qt-windows-<version>-<key>/
# where <key> is a hash of the configure options and the toolchain file, so a
# changed option builds a new Qt. Prints the path of the cached Qt.
#
# The finished Qt is moved into place in one step, only after it has been
# installed completely; a failed download or build says what failed and
# removes what it made. KALVOR_KEEP_QT_BUILD=1 keeps a failed build tree for
# a look at it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

qt_build_settings windows

# Kalvor needs Core, Gui, Widgets and Test; everything else is left out to keep
# the build short (scripts/qt-trim.sh lists the parts of those that Kalvor
# never uses). Tablet events need a header Debian's source leaves out, and
# with OpenGL off the Windows plugin builds only without dynamic GL. Direct2D
# stays: the Windows plugin links DirectWrite's font database, which Qt builds
# only with it.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DFEATURE_static_runtime=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_GENERATE_SBOM=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
  -DFEATURE_freetype=ON
)
source "$root/scripts/qt-trim.sh"
# Windows' own style names these widgets without asking whether Qt has them.
for option in "${qt_trim_options[@]}"; do
  case $option in
    *_inputdialog=OFF | *_tableview=OFF | *_treeview=OFF | *_dockwidget=OFF | \
    *_commandlinkbutton=OFF | *_tabwidget=OFF) ;;
    *) options+=("$option") ;;
  esac
done
toolchain=$root/cmake/mingw-w64-x86_64.cmake
key=$( { printf '%s\n' "$version" "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
prefix=$cache/qt-windows-$upstream-$key

if [[ -f $prefix/lib/cmake/Qt6/qt.toolchain.cmake && -f $prefix.toolchain.cmake ]]; then
  echo "$prefix"
  exit 0
fi

build_qt() {  # PARTIAL WORK
  fetch_qt_source "$2" "$version"
  # The toolchain file goes with the cached Qt: its qt.toolchain.cmake loads it
  # again, by this path, whenever Kalvor is configured.
  cp "$toolchain" "$prefix.toolchain.cmake"
  build_qt_from_source "$1" "$2" "$prefix.toolchain.cmake"
}

say "building Qt $version for Windows into $prefix (about 950 compile steps)"
mkdir -p "$cache"
keep_failed_work=${KALVOR_KEEP_QT_BUILD:-0}
build_cache_entry "$prefix" "$cache/qt-windows-build-$key" build_qt
echo "$prefix"
