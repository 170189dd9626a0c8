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
# a look at it. With --prefix it only prints where this tree's Qt is, or would
# be, cached.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/qt/build.sh"

qt_build_settings windows

# What both Qt builds share (qt/options.sh), and for Windows: Qt
# Test (the tests run under Wine), the C and C++ run times linked in, FreeType
# besides DirectWrite. Tablet events need a header Debian's source leaves
# out, and with OpenGL off the Windows plugin builds only without dynamic GL.
# Direct2D stays: the Windows plugin links DirectWrite's font database, which
# Qt builds only with it. Windows' own style names a few trimmed widgets
# without asking whether Qt has them, so they stay. Compiled for size, as
# the Qt for browsers is: a fifth fewer minutes of g++ (qstring.cpp 13.0 s
# against 9.9 s at -O2), and a smaller kalvor.exe.
source "$qt_dir/options.sh"
qt_trim_options inputdialog tableview treeview dockwidget commandlinkbutton tabwidget
options=(
  "${qt_common_options[@]}"
  -DFEATURE_optimize_size=ON
  -DFEATURE_static_runtime=ON
  -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_freetype=ON
  "${qt_trim_options[@]}"
)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
key=$(qt_cache_key "$version" "$toolchain" -- "${options[@]}")
prefix=$cache/qt-windows-$upstream-$key

if [[ ${1:-} == --prefix || ( -f $prefix/lib/cmake/Qt6/qt.toolchain.cmake && -f $prefix.toolchain.cmake ) ]]; then
  echo "$prefix"
  exit 0
fi

build_qt() {  # PARTIAL WORK
  fetch_qt_source "$2" "$version"
  # The toolchain file goes with the cached Qt: its qt.toolchain.cmake loads it
  # again, by this path, whenever Kalvor is configured.
  cp "$toolchain" "$prefix.toolchain.cmake"
  build_qt_from_source "$1" "$2" "$prefix" "$prefix.toolchain.cmake" "$jobs" -- "${options[@]}"
}

say "building Qt $version for Windows into $prefix (about 950 compile steps)"
mkdir -p "$cache"
keep_failed_work=${KALVOR_KEEP_QT_BUILD:-0}
build_cache_entry "$prefix" "$cache/qt-windows-build-$key" build_qt
echo "$prefix"
