#!/usr/bin/env bash
# Builds Kalvor in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
# Without a display there is nothing to start: say so before building.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Kalvor needs a graphical desktop, and no display was found (DISPLAY is empty)." >&2
  echo "Start it from a desktop session: on this machine, or through a remote desktop" >&2
  echo "(xrdp or a VNC server) from another. To see it here without one, as a picture of" >&2
  echo "a virtual screen (Xvfb), see \"A machine without a display\" in README.md." >&2
  exit 1
fi

scripts/install-deps.sh run

cmake --preset release >/dev/null
cmake --build --preset release --target kalvor
exec build/release/ui/kalvor "$@"
