#!/usr/bin/env bash
# Runs PROGRAM ARG... in a desktop session of its own (tests/desktop.sh's
# start_session): a home and a session bus of the test's own, on which D-Bus
# starts the AT-SPI bus as on a desktop, so that switching the screen reader
# on there (which also writes the desktop's setting, dconf, under the home)
# never reaches the user's desktop. Exits as PROGRAM does.
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
(( $# )) || fail "usage: in_session.sh PROGRAM [ARG...]"
make_work
start_session
# The AT-SPI bus starts only when PROGRAM first asks for it.
on_exit end_atspi_bus_at_exit
"$@"
