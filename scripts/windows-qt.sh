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

cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalvor
jobs=${KALVOR_QT_JOBS:-$(nproc)}

say() { echo "windows-qt: $*" >&2; }
die() { say "FAILED: $*"; exit 1; }

version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null) ||
  die "qt6-base-dev-tools is not installed (scripts/install-deps.sh windows installs it)"
upstream=${version%%+*}

# Kalvor needs Core, Gui, Widgets and Test; everything else is left out to keep
# the build short. Tablet events need a header Debian's source leaves out, and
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
toolchain=$root/cmake/mingw-w64-x86_64.cmake
key=$( { printf '%s\n' "$version" "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
prefix=$cache/qt-windows-$upstream-$key

if [[ -f $prefix/lib/cmake/Qt6/qt.toolchain.cmake && -f $prefix.toolchain.cmake ]]; then
  echo "$prefix"
  exit 0
fi

say "building Qt $version for Windows into $prefix (about 1 000 compile steps)"
mkdir -p "$cache"
work=$cache/qt-windows-build-$key
partial=$prefix.partial
finished=0
cleanup() {
  if [[ $finished -eq 0 ]]; then
    rm -rf "$partial"
    if [[ "${KALVOR_KEEP_QT_BUILD:-0}" == 1 ]]; then
      say "the failed build tree is kept in $work"
    else
      rm -rf "$work"
    fi
  fi
}
trap cleanup EXIT
rm -rf "$partial"
mkdir -p "$work" "$partial"

# The source package, from the archive this machine already uses, through
# apt's own folders moved into the build tree: the machine's apt
# configuration stays as it is.
src=$work/source
if [[ ! -f $src/qt/CMakeLists.txt ]]; then
  apt_dir=$work/apt
  rm -rf "$src" "$apt_dir"
  mkdir -p "$apt_dir"/{sources,lists/partial,archives/partial} "$src"
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f ]] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $f ]] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources/$(basename "$f")"
  done
  apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
            -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::Archives="$apt_dir/archives"
            -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o Debug::NoLocking=1
            -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update -qq ||
    die "could not read the source lists of $(grep -h '^URIs' "$apt_dir"/sources/* 2>/dev/null | tr '\n' ' ')"
  (cd "$src" && apt-get "${apt_opts[@]}" -qq source --download-only "qt6-base=$version") ||
    die "could not download the source package qt6-base $version"
  # apt checked the files against the archive's signed index; dpkg-source
  # unpacks them and applies Debian's patches.
  (cd "$src" && dpkg-source -q -x "qt6-base_${version#*:}.dsc" qt >/dev/null) ||
    die "could not unpack qt6-base $version"
fi

# The toolchain file goes with the cached Qt: its qt.toolchain.cmake loads it
# again, by this path, whenever Kalvor is configured.
qt_toolchain=$prefix.toolchain.cmake
cp "$toolchain" "$qt_toolchain"

cmake -S "$src/qt" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${options[@]}" >"$work/configure.log" 2>&1 ||
  die "configuring Qt failed; the end of $work/configure.log:
$(tail -n 30 "$work/configure.log")"

start=$(date +%s)
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
  die "building Qt failed; the end of $work/build.log:
$(tail -n 40 "$work/build.log")"
DESTDIR=$work/stage cmake --install "$work/build" >"$work/install.log" 2>&1 ||
  die "installing Qt failed; see the end of $work/install.log:
$(tail -n 20 "$work/install.log")"
say "built in $(( ($(date +%s) - start) / 60 )) min"

# Qt's files were installed for $prefix; move them there in one step.
cp -a "$work/stage/$prefix/." "$partial/"
mv "$partial" "$prefix"
finished=1
rm -rf "$work"
echo "$prefix"
