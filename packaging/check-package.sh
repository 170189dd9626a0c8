#!/usr/bin/env bash
# Checks Kalvor's desktop package: validates the desktop entry and the
# AppStream data, builds the .deb with CPack in an existing build folder,
# checks its contents and dependencies, unpacks it into a temporary folder and
# starts the unpacked program under Xvfb until its window shows.
# Changes nothing on the machine outside the build folder and a temporary one.
# Usage: packaging/check-package.sh BUILD_DIR
# Needs: cmake (cpack), dpkg-dev, file, desktop-file-utils, appstream, xvfb, xdotool.
set -euo pipefail

[[ $# -eq 1 ]] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
app_id=$(sed -n 's/^set(CPACK_KALVOR_APP_ID "\(.*\)")$/\1/p' "$build/CPackConfig.cmake" 2>/dev/null || true)
[[ -n $app_id ]] || { echo "no CPACK_KALVOR_APP_ID in $build/CPackConfig.cmake" >&2; exit 2; }

source "$src/tests/desktop.sh"
make_work

# The program's languages, the first its own (ui/language/languages.tsv),
# and each one's student's guide as the build renders it.
list=$src/ui/language/languages.tsv
mapfile -t languages < <(awk -F'\t' '!/^#/ && NF && $1 != "code" { print $1 }' "$list")
[[ ${#languages[@]} -gt 1 ]] || fail "no languages in $list"
guide_page() { awk -F'\t' -v code="$1" '$1 == code { sub(/\.md$/, ".html", $4); print $4 }' "$list"; }

# The sources of the desktop entry and the AppStream data.
desktop_src=$src/packaging/$app_id.desktop
metainfo_src=$src/packaging/$app_id.metainfo.xml
desktop-file-validate "$desktop_src" || fail "desktop-file-validate rejects $desktop_src"
ok "desktop-file-validate $app_id.desktop"
appstreamcli validate --no-net "$metainfo_src" || fail "appstreamcli rejects $metainfo_src"
ok "appstreamcli validate $app_id.metainfo.xml"
# Both speak each of the program's languages: the desktop entry's default is
# the program's own, the AppStream data's English.
for language in "${languages[@]:1}"; do
  grep -q "^Comment\[$language\]=" "$desktop_src" && grep -q "^GenericName\[$language\]=" "$desktop_src" ||
    fail "$app_id.desktop has no Comment[$language] or GenericName[$language]"
done
for language in "${languages[@]}"; do
  [[ $language != en ]] || continue
  grep -q "<summary xml:lang=\"$language\">" "$metainfo_src" && grep -q "<p xml:lang=\"$language\">" "$metainfo_src" ||
    fail "$app_id.metainfo.xml has no summary or description in $language"
done
ok "the desktop entry and the AppStream data in ${languages[*]}"

# The package, from a program that is up to date.
[[ -f "$build/CPackConfig.cmake" ]] || fail "$build is not a configured build folder with the UI"
logged "$work/build.log" "building kalvor in $build" cmake --build "$build" --target kalvor
arch=$(dpkg --print-architecture)
rm -f "$build"/kalvor_*.deb
logged "$work/cpack.log" cpack env -C "$build" cpack -G DEB
debs=("$build"/kalvor_*_"$arch".deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "no single kalvor_<version>_$arch.deb in $build"
deb=${debs[0]}
[[ "$(basename "$deb")" =~ ^kalvor_[0-9]+\.[0-9]+\.[0-9]+_${arch}\.deb$ ]] ||
  fail "unexpected package file name $(basename "$deb")"
ok "cpack made $(basename "$deb")"

# The control data: name, version and the dependencies dpkg-shlibdeps found
# plus the ones the program needs at run time without linking to them.
dpkg-deb -I "$deb" >"$work/info" || fail "dpkg-deb -I cannot read $deb"
[[ "$(dpkg-deb -f "$deb" Package)" == kalvor ]] || fail "the package is not called kalvor"
version=$(dpkg-deb -f "$deb" Version)
[[ "$(basename "$deb")" == "kalvor_${version}_$arch.deb" ]] ||
  fail "file name $(basename "$deb") does not match version $version"
depends=$(dpkg-deb -f "$deb" Depends)
# Qt D-Bus and PulseAudio's client library: the question whether a screen
# reader runs and the clicks at the marks. Qt Multimedia is not among them:
# the program links no sound library.
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libpulse0 libstdc++6 libc6 \
           fonts-liberation2 qt6-translations-l10n; do
  [[ ", $depends," == *", $dep "* || ", $depends," == *", $dep,"* ]] ||
    fail "Depends lacks $dep: $depends"
done
[[ $depends != *libqt6multimedia* ]] || fail "Depends names Qt Multimedia: $depends"
ok "Depends: $depends"

# The files and where they go.
dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb -c cannot list $deb"
want_file() {  # mode path
  awk -v m="$1" -v p="./$2" '$1 == m && $NF == p { found = 1 } END { exit !found }' "$work/contents" ||
    fail "the package lacks $2 with mode $1: $(cat "$work/contents")"
}
want_file -rwxr-xr-x usr/bin/kalvor
want_file -rw-r--r-- "usr/share/applications/$app_id.desktop"
want_file -rw-r--r-- "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
want_file -rw-r--r-- "usr/share/metainfo/$app_id.metainfo.xml"
ok "binary, desktop entry, icon and metainfo at their places"

# Unpack without installing and compare with the validated sources.
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x cannot unpack $deb"
cmp -s "$desktop_src" "$root/usr/share/applications/$app_id.desktop" ||
  fail "the packaged desktop entry differs from $desktop_src"
cmp -s "$metainfo_src" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the packaged metainfo differs from $metainfo_src"
cmp -s "$src/packaging/$app_id.svg" "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg" ||
  fail "the packaged icon differs from packaging/$app_id.svg"
# The installed layout as a whole: metainfo, its desktop entry and icon together.
appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1 ||
  fail "appstreamcli validate-tree rejects the unpacked package: $(cat "$work/tree.log")"
kalvor=$root/usr/bin/kalvor
missing=$(ldd "$kalvor" | grep 'not found' || true)
[[ -z "$missing" ]] || fail "the unpacked program misses libraries: $missing"
ok "unpacked; files match their sources, validate-tree passes, every library resolves"

# Debian's machine-readable copyright file, read as Debian's own tools read
# it: Kalvor under the MIT licence, word for word as in LICENSE, and Qt
# under the LGPL-3, pointing to its text on the system.
copyright=usr/share/doc/kalvor/copyright
want_file -rw-r--r-- "$copyright"
/usr/bin/python3 - "$root/$copyright" "$src/LICENSE" >"$work/copyright.log" 2>&1 <<'EOF' ||
import sys
from debian import copyright
with open(sys.argv[1], encoding="utf-8") as f:
    c = copyright.Copyright(f, strict=True)
assert c.header.upstream_name == "Kalvor", c.header.upstream_name
files = c.find_files_paragraph("usr/bin/kalvor")
assert files is not None and files.license.synopsis == "MIT", "no MIT paragraph for the program"
licence = open(sys.argv[2], encoding="utf-8").read()
body = licence[licence.index("Permission"):].split()
given = [p for p in c.all_license_paragraphs() if p.license.synopsis == "MIT"][0].license.text.split()
assert given == body, "the MIT text differs from LICENSE"
comment = " ".join((c.header.comment or "").split())
for needed in ("Qt", "GNU Lesser General Public License version 3", "/usr/share/common-licenses/LGPL-3"):
    assert needed in comment, f"the header's comment does not name {needed}"
EOF
  fail "$copyright is not the copyright file wanted: $(cat "$work/copyright.log")"
ok "$copyright: machine-readable, Kalvor under MIT as in LICENSE, Qt under the LGPL-3"

# The student's guide in each language: the pages the build rendered, UTF-8
# with each language's letters.
for language in "${languages[@]}"; do
  name=$(guide_page "$language")
  guide=usr/share/doc/kalvor/$name
  want_file -rw-r--r-- "$guide"
  cmp -s "$build/docs/$name" "$root/$guide" || fail "the packaged $guide differs from the built one"
  "$src/packaging/check-guide-page.sh" "$root/$guide" "$language" ||
    fail "the packaged $guide is not the student's guide"
done
ok "usr/share/doc/kalvor/navod*.html: the student's guide in ${languages[*]}, valid UTF-8"

# Start the unpacked program on its own X server until its window shows.
start_xvfb

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$kalvor" >"$work/kalvor.log" 2>&1 &
kalvor_pid=$!
kill_at_exit "$kalvor_pid"
wait_for_window 20 Kalvor >/dev/null ||
  fail "the unpacked program showed no window 'Kalvor': $(cat "$work/kalvor.log")"
kill -0 "$kalvor_pid" 2>/dev/null || fail "the unpacked program ended on its own: $(cat "$work/kalvor.log")"
kill "$kalvor_pid"
ok "the unpacked usr/bin/kalvor shows its window under Xvfb"

echo "package checks passed: $deb"
