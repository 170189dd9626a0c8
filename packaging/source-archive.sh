#!/usr/bin/env bash
# Writes Kalvor's source as it was built, to go with every package:
#   packaging/source-archive.sh VERSION OUTPUT_FILE
# OUTPUT_FILE (kalvor-VERSION-source.tar.gz) holds, under
# kalvor-VERSION-source/, every file of the tree that git tracks, as it is in
# the working tree (so a build with local changes carries those changes), and
# ZDROJ.txt, which says in Slovak how each package is rebuilt from it and
# against which Debian source packages. Outside a git checkout (the tree
# unpacked from such an archive) it takes every file but the build folders.
# The same tree gives the same bytes: the files sorted, one time for all of
# them (the commit's), owner root, no time stamp in the gzip header.
# The file is replaced only when its bytes change, so what depends on it is
# not rebuilt for nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

[[ $# -eq 2 ]] || fail "usage: packaging/source-archive.sh VERSION OUTPUT_FILE"
version=$1 out=$2
top=kalvor-$version-source
make_work

cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1 &&
   [[ $(git rev-parse --show-toplevel) == "$root" ]]; then
  # Tracked files deleted in the working tree are not there to pack.
  git ls-files -z | while IFS= read -r -d '' file; do
    [[ -e $file || -L $file ]] && printf '%s\0' "$file"
  done >"$work/files0"
  epoch=$(git log -1 --format=%ct)
  revision=$(git rev-parse HEAD)
  git diff --quiet HEAD -- 2>/dev/null || revision="$revision, so zmenami, ktoré v nej ešte nie sú zapísané"
else
  find . \( -name .git -o -name node_modules -o -path './build*' \) -prune -o \
    \( -type f -o -type l \) ! -name ZDROJ.txt -printf '%P\0' >"$work/files0"
  # The files of an unpacked archive keep its time; the newest is the tree's.
  epoch=${SOURCE_DATE_EPOCH:-$(xargs -0 stat -c %Y -- <"$work/files0" | sort -n | tail -n1)}
  revision=$(sed -n 's/^Revízia: //p' ZDROJ.txt 2>/dev/null || true)
  revision=${revision:-neznáma (strom mimo gitu)}
fi
LC_ALL=C sort -z "$work/files0" >"$work/files"

# The Debian source package of an installed PACKAGE and where to get it.
source_line() {  # PACKAGE WHAT
  local name version
  if read -r name version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1" 2>/dev/null) &&
     [[ -n $version ]]; then
    printf '  - %s: %s %s\n      apt-get source %s=%s\n      https://snapshot.debian.org/package/%s/%s/\n' \
      "$2" "$name" "$version" "$name" "$version" "$name" "${version//:/%3A}"
  else
    printf '  - %s: balík %s nebol na stroji, kde bol archív zostavený, nainštalovaný\n' "$2" "$1"
  fi
}

mkdir "$work/extra"
{
  title="Kalvor $version – zdrojový kód"
  echo "$title"
  echo "${title//?/=}"
  echo
  echo "Revízia: $revision"
  echo
  cat <<EOF
Tento archív je úplný zdrojový kód Kalvora $version, z ktorého boli zostavené
jeho balíky: balík pre Debian, kalvor.exe s inštalátorom a zipom pre Windows
a stránka pre webové prehliadače (jej priečinok, zip a stránka v jednom
súbore). Sú v ňom aj skripty, ktoré stiahnu zdrojový kód Qt z Debianu, zmenia
ho záplatami a zostavia z neho Qt pre Windows a pre WebAssembly (priečinok
qt/, záplaty v qt/patches/).

Ako sa balíky zostavia znova (na Debiane 12, ako root alebo cez sudo; skripty
si potrebné balíky Debianu doinštalujú samy):

  - všetky naraz, s testami:
      ./test.sh
  - balík pre Debian (build/release/kalvor_${version}_amd64.deb):
      cmake --workflow --preset package
  - Windows (build/windows/kalvor-$version-win64.exe a .zip):
      scripts/build-windows.sh
  - webové prehliadače (build/web/page/, build/web/kalvor-$version-web.zip
    a build/web/kalvor-$version.html):
      scripts/build-web.sh

Prvé zostavenie pre Windows a pre prehliadače zostaví aj Qt zo zdrojového
balíka qt6-base a uloží ho do ~/.cache/kalvor/. Program s upraveným Qt:
pridajte vlastnú záplatu do qt/patches/ (Qt pre WebAssembly), alebo
zostavte vlastné Qt a jeho priečinok dajte príkazu cmake --preset windows
alebo cmake --preset web v premennej prostredia KALVOR_QT_WINDOWS alebo
KALVOR_QT_WEB.

Zdrojové balíky Debianu, proti ktorým boli balíky zostavené:
EOF
  echo
  source_line qt6-base-dev-tools "Qt (knižnice Qt a Qt pre Windows a WebAssembly)"
  source_line qt6-translations-l10n "slovenské texty Qt"
  source_line emscripten "Emscripten (prekladač a behové prostredie stránky)"
  source_line mingw-w64-x86-64-dev "MinGW-w64 (behové prostredie kalvor.exe)"
  source_line g++-mingw-w64-x86-64-posix "GCC pre MinGW-w64 (libstdc++ a libgcc v kalvor.exe)"
  source_line fonts-liberation2 "písma Liberation 2 (v stránke)"
} >"$work/extra/ZDROJ.txt"

# One time for every file; modes as git keeps them (executable or not).
tar --create --format=gnu --no-recursion --null \
    --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode='a+rX,u+w,go-w' \
    --transform="s|^|$top/|S" \
    -C "$root" --files-from="$work/files" -C "$work/extra" ZDROJ.txt |
  gzip -9 -n >"$work/archive.tar.gz"

mkdir -p "$(dirname "$out")"
cmp -s "$work/archive.tar.gz" "$out" || mv "$work/archive.tar.gz" "$out"
