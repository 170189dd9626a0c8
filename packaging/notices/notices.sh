#!/usr/bin/env bash
# Writes the notices that go with Kalvor for Windows (beside kalvor.exe) or for
# web browsers (in the page's folder):
#   packaging/notices/notices.sh windows|web VERSION QT_PREFIX OUTPUT_FILE
# The file names Kalvor VERSION, its licence and where its source is, then
# every component by other authors that the program carries, its licence in
# full and where its source is. QT_PREFIX is the cached Qt the
# program was built against (qt/windows.sh, qt/web.sh): which
# third-party code it compiled in is read from there and looked up in
# packaging/notices/qt-components; everything else comes from the Debian
# packages the build used. The text is Slovak, the licences stay in English.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/common.sh"

[[ $# -eq 4 && ( $1 == windows || $1 == web ) ]] ||
  fail "usage: packaging/notices/notices.sh windows|web VERSION QT_PREFIX OUTPUT_FILE"
platform=$1 kalvor_version=$2 qt=$3 out=$4
notices=$root/packaging/notices licenses=/usr/share/common-licenses
[[ -f $qt/mkspecs/qconfig.pri ]] || fail "$qt is not a Qt prefix"
qt_version=$(sed -n 's/^QT_VERSION = //p' "$qt/mkspecs/qconfig.pri")
# The features Qt was configured with, one a line.
features=$(sed -n 's/^QT\.[a-z_]*\.enabled_features = //p' "$qt"/mkspecs/modules/qt_lib_*.pri | tr ' ' '\n')

has() {  # WHEN, as in qt-components
  case $1 in
    always) ;;
    feature:*) grep -qx "${1#feature:}" <<<"$features" ;;
    *) compgen -G "$qt/$1" >/dev/null ;;
  esac
}
version_of() {  # PACKAGE
  dpkg-query -W -f='${Version}' "$1" 2>/dev/null || fail "$1 is not installed"
}
# "NAME VERSION" of the Debian source package of the installed PACKAGE.
source_of() {  # PACKAGE
  dpkg-query -W -f='${source:Package} ${source:Version}' "$1" 2>/dev/null || fail "$1 is not installed"
}
# The upstream version in a Debian one: 1:1.07.4-11 is 1.07.4.
upstream() { local v=${1#*:}; v=${v%-*}; echo "${v%%[~+]*}"; }
para() { fold -s -w 78 <<<"$*" | sed 's/ *$//'; echo; }

headings=()
declare -A shown
section() {  # HEADING "NAME VERSION" [WHERE IN IT]
  local name=${2% *} version=${2#* }
  headings+=("$1")
  printf '\n\n== %s ==\n' "$1"
  echo "Zdrojový kód: zdrojový balík $name $version z Debianu${3:+, $3}"
  printf '(https://snapshot.debian.org/package/%s/%s/)\n\n' "$name" "${version//:/%3A}"
}
# Prints each licence text once (without a byte order mark); a later
# component under the same text points back to the first.
texts() {  # FILE...
  local file name
  for file; do
    [[ -s $file ]] || fail "$file is missing"
    name=${file#"$notices/qt/"} name=${name#"$licenses/"}
    if [[ -n ${shown[$file]:-} ]]; then
      # shellcheck disable=SC1111  # Slovak quotation marks
      para "Plné znenie licencie ($name) je uvedené vyššie pri súčasti „${shown[$file]}“."
    else
      printf '%s\n\n' "$(sed '1s/^\xef\xbb\xbf//' "$file")"
      shown[$file]=${headings[-1]}
    fi
  done
}

make_work
qt_source=$(source_of qt6-base-dev-tools)
translations=$(version_of qt6-translations-l10n) translations_source=$(source_of qt6-translations-l10n)
# The web's Qt is built with our changes to its source.
patches=()
if [[ $platform == web ]]; then
  for patch in "$root"/qt/patches/*.patch; do
    [[ -e $patch ]] && patches+=("qt/patches/${patch##*/}")
  done
fi
printf -v patches '%s, ' "${patches[@]}"
patches=${patches%, }
{
  section "Qt $qt_version (LGPL-3.0-only)" "$qt_source"
  para "Knižnice Qt (Qt Core, Qt GUI, Qt Widgets a ďalšie, ktoré potrebujú) sú do" \
    "programu pripojené staticky. Qt bol zostavený skriptmi qt/$platform.sh" \
    "a qt/options.sh zo zdrojového kódu Kalvora${patches:+ so zmenami v $patches}." \
    "Zdrojový kód Kalvora, z ktorého bol program zostavený, umožňuje zostaviť ho" \
    "znova s upravenou alebo inou verziou Qt."
  para "Copyright (C) The Qt Company Ltd. and other contributors."
  texts $licenses/LGPL-3 $licenses/GPL-3

  if [[ $platform == web ]]; then
    section "Qt $qt_version WebAssembly platform plugin (GPL-3.0-only)" \
      "$qt_source" "priečinok src/plugins/platforms/wasm"
    para "Copyright (C) The Qt Company Ltd."
    texts $licenses/GPL-3
  fi

  # Qt's own texts in Kalvor's languages, cut to those Kalvor shows: in the
  # program (Windows), in the page and its languages' files (web).
  section "Qt $(upstream "$translations") translations, qtbase_sk.qm, qtbase_hu.qm, qtbase_uk.qm, qtbase_cs.qm (GPL-3.0-only WITH Qt-GPL-exception-1.0)" \
    "$translations_source"
  texts /usr/share/doc/qt6-translations-l10n/copyright $licenses/GPL-3

  while IFS='|' read -r when name licence folder copyright files; do
    has "$when" || continue
    section "$name ($licence)" "$qt_source" "priečinok $folder"
    [[ $copyright == - ]] || para "$copyright"
    [[ $files == - ]] || { read -ra list <<<"$files"; texts "${list[@]/#/$notices/qt/}"; }
  done < <(sed -E '/^(#|$)/d; s/ *\| */|/g' "$notices/qt-components")

  if [[ $platform == web ]]; then
    fonts=$(version_of fonts-liberation2) fonts_source=$(source_of fonts-liberation2)
    section "Liberation Fonts $(upstream "$fonts") (OFL-1.1, SIL Open Font License 1.1)" "$fonts_source"
    para "Písma Kalvor Sans a Kalvor Mono v kalvor.wasm sú upravené verzie písiem" \
      "Liberation Sans (obyčajné a tučné) a Liberation Mono (tučné): sú z nich vynechané" \
      "znaky, ktoré Kalvor nezobrazuje (ostali latinka so všetkými znakmi Latin-1 a Latin" \
      "Extended-A, grécke písmená, interpunkcia a znaky vzorcov), a sú premenované, ako" \
      "licencia SIL Open Font License 1.1 žiada pri upravenom písme s vyhradeným názvom" \
      "„Liberation“. Nasleduje celý súbor copyright Debianu pre pôvodné písma s plným" \
      "znením licencie SIL Open Font License 1.1, pod ktorou sú aj upravené písma."
    texts /usr/share/doc/fonts-liberation2/copyright

    emscripten=$(version_of emscripten) emscripten_source=$(source_of emscripten)
    section "Emscripten $(upstream "$emscripten") run time (MIT OR NCSA and others)" "$emscripten_source"
    para "kalvor.wasm obsahuje knižnice Emscriptenu (musl, libc++, libc++abi," \
      "compiler-rt, dlmalloc, embind a ďalšie) a kalvor.js jeho JavaScript. Nasleduje celý súbor" \
      "copyright Debianu pre Emscripten; testy a nástroje pod inými licenciami, ktoré" \
      "v ňom uvádza, v programe nie sú. Za ním je licencia Apache-2.0, na ktorú odkazuje."
    texts /usr/share/doc/emscripten/copyright $licenses/Apache-2.0
  else
    mingw=$(version_of mingw-w64-x86-64-dev) mingw_source=$(source_of mingw-w64-x86-64-dev)
    section "MinGW-w64 $(upstream "$mingw") run time and winpthreads (ZPL-2.1, MIT and others)" "$mingw_source"
    para "Štartovací kód a knižnice behového prostredia MinGW-w64 a knižnica vlákien" \
      "winpthreads sú do kalvor.exe pripojené staticky. Nasleduje celý súbor copyright" \
      "Debianu pre MinGW-w64; hlavičkové súbory, nástroje a testy pod licenciami GNU," \
      "ktoré v ňom uvádza, v programe nie sú."
    texts /usr/share/doc/mingw-w64-x86-64-dev/copyright

    # Debian builds the MinGW-w64 GCC from the source of its own GCC, whose
    # version leads the package's: 12.2.0-14+deb12u1+25.2+b1.
    gcc=$(version_of g++-mingw-w64-x86-64-posix) gcc_source=$(source_of g++-mingw-w64-x86-64-posix)
    gcc_base=${gcc%+b*}
    gcc_base=${gcc_base%+*}
    sed -n '/^GCC RUNTIME LIBRARY EXCEPTION$/,/^requirements of the license of GCC\.$/p' \
      /usr/share/doc/g++-mingw-w64-x86-64-posix/copyright >"$work/gcc-exception"
    section "GCC $(upstream "$gcc") libstdc++ and libgcc (GPL-3.0-or-later WITH GCC-exception-3.1)" "$gcc_source"
    para "Knižnice libstdc++ a libgcc z GCC sú do kalvor.exe pripojené staticky. Zdrojový" \
      "kód samotného GCC je v zdrojovom balíku gcc-${gcc%%.*} $gcc_base z Debianu" \
      "(https://snapshot.debian.org/package/gcc-${gcc%%.*}/$gcc_base/)."
    para "Copyright (C) Free Software Foundation, Inc."
    texts $licenses/GPL-3 "$work/gcc-exception"
  fi
} >"$work/sections"

archive=kalvor-$kalvor_version-source.tar.gz
{
  title="Kalvor $kalvor_version – licencie a zdrojový kód"
  echo "$title"
  echo "${title//?/=}"
  echo
  para "Kalvor $kalvor_version je slobodný program pod licenciou MIT (jej znenie je" \
    "nižšie). Jeho úplný zdrojový kód, z ktorého bol tento program zostavený, je" \
    "v archíve $archive: pri programe pre Windows a v priečinku stránky pre" \
    "prehliadače leží vedľa tohto súboru; stránka v jednom súbore ho nesie v sebe" \
    "a ponúka ho na stiahnutie cez odkaz „Licencie a zdrojový kód“ v dolnej časti" \
    "stránky. Súbor ZDROJ.txt v archíve hovorí, ako sa z neho program zostaví."
  para "Kalvor obsahuje aj súčasti od iných autorov. Pri každej je uvedená jej" \
    "licencia s plným pôvodným (anglickým) znením a miesto, kde je jej zdrojový kód." \
    "Knižnica Qt je do programu pripojená staticky; podľa licencie" \
    "LGPL-3.0 môže ktokoľvek zo zdrojového kódu Kalvora, z ktorého bol program" \
    "zostavený, zostaviť program znova s upravenou alebo inou verziou Qt."
  if [[ $platform == web ]]; then
    para "Platformový modul Qt pre WebAssembly je šírený len pod" \
      "licenciou GPL-3.0, preto sa táto licencia vzťahuje na kalvor.wasm ako celok;" \
      "jeho úplný zdrojový kód tvorí zdrojový kód Kalvora spolu so zdrojovými balíkmi" \
      "uvedenými nižšie."
  fi
  echo "Súčasti:"
  printf '  - %s\n' "Kalvor $kalvor_version (MIT)" "${headings[@]}"
  printf '\n\n== %s ==\n' "Kalvor $kalvor_version (MIT)"
  echo "Zdrojový kód: $archive"
  echo
  printf '%s\n' "$(cat "$root/LICENSE")"
  cat "$work/sections"
} >"$out"
