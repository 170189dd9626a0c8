#!/usr/bin/env bash
# Runs a Windows program under Wine, in Kalvor's own Wine prefix (made on first
# use under ${XDG_CACHE_HOME:-$HOME/.cache}/kalvor/wine). CTest runs the Windows
# tests through this script, one at a time (they share the prefix's Wine
# server); it passes the program's exit status on.
# Usage: tests/wine-run.sh program.exe [arguments...]
set -euo pipefail
source "$(dirname "$0")/desktop.sh"

WINEPREFIX=$(wine_prefix)
export WINEPREFIX WINEDEBUG=${WINEDEBUG:--all}
# No offers to download Mono or Gecko: Kalvor needs neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine keeps the host's QT_* settings from Windows programs and passes
# WINEQT_* on as QT_* instead: the tests' Qt settings go that way.
for name in $(compgen -e); do
  [[ $name == QT_* ]] && export "WINE$name=${!name}"
done
[[ -x $wine64 ]] || { echo "wine-run: $wine64 is missing (scripts/install-deps.sh windows installs it)" >&2; exit 2; }

if [[ ! -f $WINEPREFIX/.kalvor-ready ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [[ ! -f $WINEPREFIX/.kalvor-ready ]]; then
      # A half-made prefix of Kalvor's own is made again; a prefix someone
      # named (KALVOR_WINEPREFIX) may hold their own programs: never deleted.
      if [[ -n ${KALVOR_WINEPREFIX:-} && -d $WINEPREFIX && -n $(ls -A "$WINEPREFIX") ]]; then
        echo "wine-run: KALVOR_WINEPREFIX=$WINEPREFIX is not empty and was not made by Kalvor" \
             "(it has no .kalvor-ready); name an empty or new folder" >&2
        exit 2
      fi
      rm -rf "$WINEPREFIX"
      "$wine64" wineboot -i >/dev/null 2>&1 || { echo "wine-run: wineboot failed in $WINEPREFIX" >&2; exit 2; }
      "$wineserver" -w
      touch "$WINEPREFIX/.kalvor-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# Qt's event loop needs a (hidden) window of Wine's, and Wine's windows need an
# X server: without a display, the program gets an Xvfb of its own, and the
# script waits for Wine to shut down before that Xvfb goes.
if [[ -z "${DISPLAY:-}" ]]; then
  start_xvfb
  status=0
  "$wine64" "$@" || status=$?
  "$wineserver" -w || true
  exit "$status"
fi
exec "$wine64" "$@"
