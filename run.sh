#!/usr/bin/env bash
# Builds Kalvor in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
# Without a display there is nothing to start: say so before building.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Kalvor needs a graphical desktop, and no display was found (DISPLAY is empty)." >&2
  echo "Start it from a desktop session, or on a machine without one run it under Xvfb" >&2
  echo "(package xvfb):" >&2
  printf "  xvfb-run -a -s '-screen 0 1280x1024x24' %q\n" "$PWD/run.sh" >&2
  exit 1
fi

scripts/install-deps.sh run

cmake --preset release >/dev/null
cmake --build --preset release --target kalvor
exec build/release/ui/kalvor "$@"
