# shellcheck shell=bash
# Fetching Qt's source, patching and building it, and building Kalvor against
# the Qt built: sourced by qt/windows.sh and qt/web.sh, which build and cache a
# Qt each, and by scripts/build-windows.sh and scripts/build-web.sh, which
# build Kalvor against it. It sources scripts/common.sh and scripts/cache.sh.
#
# Defines:
#   fetch_qt_source WORK VERSION
#                            unpacks Debian's qt6-base source VERSION, with
#                            Debian's patches, into WORK/source/qt
#   apply_qt_patches SOURCE PATCH...
#                            applies each PATCH to Qt's source in SOURCE once
#   qt_build_settings PLATFORM
#                            sets what building a Qt needs: cache (Kalvor's
#                            cache folder), jobs, version (of Debian's Qt,
#                            whose source is built) and upstream (its Qt version)
#   qt_cache_key VERSION FILE... -- OPTION...
#                            prints the key of a cached Qt: a hash of Qt's
#                            VERSION, the configure OPTIONs (in any order) and
#                            the FILEs' contents (toolchain, patches)
#   build_qt_from_source PARTIAL WORK PREFIX TOOLCHAIN JOBS [NAME=VALUE...] -- OPTION...
#                            configures Qt's source in WORK for PREFIX with
#                            TOOLCHAIN and the configure OPTIONs, builds it with
#                            JOBS jobs and installs it into PARTIAL, with the
#                            environment NAME=VALUE for every step, and ninja's
#                            log of the steps as PARTIAL/build-steps.log
#   make_emsdk DIR           makes DIR an Emscripten SDK folder for Qt that
#                            points at Debian's Emscripten
#   build_kalvor_preset PRESET QT
#                            configures and builds Kalvor with the preset
#                            PRESET (in build/PRESET) against the cached Qt
#                            in QT, then packs it with cpack
#   qt_dir                   this folder: options.sh, patches/

[[ -z ${_kalvor_qt_build_sourced:-} ]] || return 0
_kalvor_qt_build_sourced=1
qt_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$qt_dir/../scripts/common.sh"
source "$qt_dir/../scripts/cache.sh"

# The source package, from the archive this machine already uses, through
# apt's own folders moved into the build tree: the machine's apt
# configuration stays as it is. A kept failed build tree keeps its source.
fetch_qt_source() {
  local src=$1/source apt_dir=$1/apt version=$2 f
  [[ -f $src/qt/CMakeLists.txt ]] && return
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
  local apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
                  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::Archives="$apt_dir/archives"
                  -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o Debug::NoLocking=1
                  -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update -qq ||
    fail "could not read the source lists of $(grep -h '^URIs' "$apt_dir"/sources/* 2>/dev/null | tr '\n' ' ')"
  (cd "$src" && apt-get "${apt_opts[@]}" -qq source --download-only "qt6-base=$version") ||
    fail "could not download the source package qt6-base $version"
  # apt checked the files against the archive's signed index; dpkg-source
  # unpacks them and applies Debian's patches.
  (cd "$src" && dpkg-source -q -x "qt6-base_${version#*:}.dsc" qt >/dev/null) ||
    fail "could not unpack qt6-base $version"
}

# A kept failed build tree has its patches applied already: a copy of each
# applied patch stays beside the source and tells.
apply_qt_patches() {
  local src=$1 patch applied
  shift
  mkdir -p "$src/.kalvor-patches"
  for patch in "$@"; do
    applied=$src/.kalvor-patches/$(basename "$patch")
    cmp -s "$patch" "$applied" && continue
    [[ ! -e $applied ]] ||
      fail "$src has an earlier version of $(basename "$patch") applied; remove the build tree"
    patch -d "$src" -p1 --forward --batch --quiet <"$patch" ||
      fail "$(basename "$patch") does not apply to Qt's source in $src"
    cp "$patch" "$applied"
  done
}

# Qt's WebAssembly build and its qt.toolchain.cmake find Emscripten through an
# SDK folder: $EMSDK/.emscripten names EMSCRIPTEN_ROOT, relative to $EMSDK,
# whose emcc must run. Debian installs Emscripten as a system package, so the
# folder made here points at it.
make_emsdk() {  # DIR
  mkdir -p "$1/em"
  echo "EMSCRIPTEN_ROOT = 'em'" >"$1/.emscripten"
  local tool
  for tool in emcc em++ emar emranlib; do ln -sfn "/usr/bin/$tool" "$1/em/$tool"; done
  # Emscripten's CMake toolchain knows its root by emranlib.py beside it.
  ln -sfn /usr/share/emscripten/cmake "$1/em/cmake"
  ln -sfn /usr/share/emscripten/emranlib.py "$1/em/emranlib.py"
}

qt_build_settings() {
  cache=$kalvor_cache
  jobs=${KALVOR_QT_JOBS:-$(nproc)}
  version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools 2>/dev/null) ||
    fail "qt6-base-dev-tools is not installed (scripts/install-deps.sh $1 installs it)"
  upstream=${version%%+*}
}

qt_cache_key() {
  local version=$1 files=()
  shift
  while [[ $1 != -- ]]; do files+=("$1"); shift; done
  shift
  { echo "$version"; printf '%s\n' "$@" | LC_ALL=C sort; cat "${files[@]}"; } | sha256sum | cut -c1-12
}

# Qt is configured for its final place, PREFIX, and installed into a staging
# folder; its files go on to the partial folder, which becomes PREFIX.
build_qt_from_source() {
  local partial=$1 work=$2 prefix=$3 toolchain=$4 jobs=$5 env=() start
  shift 5
  while [[ $1 != -- ]]; do env+=("$1"); shift; done
  shift
  logged "$work/configure.log" "configuring Qt" \
    env "${env[@]}" cmake -S "$work/source/qt" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "$@"
  start=$(date +%s)
  logged "$work/build.log" "building Qt" env "${env[@]}" cmake --build "$work/build" --parallel "$jobs"
  logged "$work/install.log" "installing Qt" \
    env "${env[@]}" DESTDIR="$work/stage" cmake --install "$work/build"
  say "built in $(( ($(date +%s) - start) / 60 )) min"
  cp -a "$work/stage/$prefix/." "$partial/" || fail "copying the installed Qt into $partial failed"
  # Ninja's log of every step, with its times, kept with the Qt for
  # bench/qt-steps.sh, which says where the build's minutes went.
  cp "$work/build/.ninja_log" "$partial/build-steps.log"
}

# A build folder configured against another cached Qt starts afresh. The
# packages of an earlier build go first, so that only this build's are left.
build_kalvor_preset() {
  local folder=build/$1
  if [[ -f $folder/CMakeCache.txt ]] && ! grep -qF "$2/" "$folder/CMakeCache.txt"; then
    rm -rf "$folder"
  fi
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
  rm -f "$folder"/kalvor-*.exe "$folder"/kalvor-*.zip
  logged "$folder/cpack.log" cpack env -C "$folder" cpack
}
