#!/usr/bin/env python3
"""Reads the real program through AT-SPI, as a screen reader would: the text
of the list of diameters and whether an error box is open, for the monkey's
check (tests/ui/real_window_monkey_test.sh). The program runs with Qt's
accessibility on, on the session's AT-SPI bus.

The application is found by its process; the list is the multi-line text in
its window titled "Kalvor" (the list's name changes with the language, the
window's title does not); an error box is a showing alert of the program.

Usage: atspi_list.py PID
Prints two lines: "alert yes|no", then "list " and the list's text as JSON.
Exit status 1 when the program or its list is not found.
"""

import json
import sys

import pyatspi


def descendants(accessible, depth=0):
    if accessible is None or depth > 12:
        return
    yield accessible
    for i in range(accessible.childCount):
        try:
            child = accessible.getChildAtIndex(i)
        except Exception:  # a child gone while the tree was walked
            continue
        yield from descendants(child, depth + 1)


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    application = None
    for i in range(desktop.childCount):
        candidate = desktop.getChildAtIndex(i)
        try:
            if candidate is not None and candidate.get_process_id() == pid:
                application = candidate
                break
        except Exception:
            continue
    if application is None:
        print(f"atspi_list: no application of process {pid} on the AT-SPI bus", file=sys.stderr)
        return 1
    alert = False
    texts = []
    for window in (application.getChildAtIndex(i) for i in range(application.childCount)):
        if window is None:
            continue
        if window.getRole() == pyatspi.ROLE_ALERT and window.getState().contains(pyatspi.STATE_SHOWING):
            alert = True
        if window.name == "Kalvor":
            for accessible in descendants(window):
                if accessible.getRole() == pyatspi.ROLE_TEXT and \
                        accessible.getState().contains(pyatspi.STATE_MULTI_LINE):
                    texts.append(accessible.queryText().getText(0, -1))
    if len(texts) != 1:
        print(f"atspi_list: {len(texts)} multi-line texts in the window Kalvor, not one", file=sys.stderr)
        return 1
    print("alert", "yes" if alert else "no")
    print("list", json.dumps(texts[0], ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
