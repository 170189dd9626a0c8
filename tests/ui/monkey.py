#!/usr/bin/env python3
"""The desktop's monkey: random input, from a seed, into the real program's
windows on an X server (the program under Xvfb, or kalvor.exe under Wine),
for a bounded time. tests/ui/real_window_monkey_test.sh runs it and checks
the program afterwards.

Each round finds the program's visible windows (xdotool search --pid: the
main window, the settings dialog, error boxes, menus and the language box's
list, which are all its own), draws a few events and sends them as one
xdotool script on its standard input: one xdotool process runs the round.
An event lands inside one of those windows: left, middle and right clicks
(with Shift at times), double clicks, drags, wheel turns, the main window's
buttons, its list and its language box (opened and a language picked), keys
(Tab, Enter, Space, Escape, the arrows, Home/End, PageUp/PageDown,
Backspace, Delete, Ctrl+A/C/V/X/Z, Shift+Insert, the context menu key,
Alt with letters for the accelerators), typed text (numbers in and out of
range, letters, a decimal comma, Arabic-Indic and Devanagari digits,
Cyrillic), the focus given to a window as a window manager gives it on a
click, and pauses, in which the ball falls. With no window manager a new
window stands where the program puts it, and the focus stays where the last
click or the program put it.

Nothing closes the main window: there is no window manager (no frame, no
close button: Wine draws none either without one), and Alt+F4 and
Alt+Space (the system menu) are never sent. The program ending at all is
therefore a fault, which the monkey reports (exit status 3) with the round
it happened in. Ctrl with the wheel, Ctrl++ and Ctrl+- (the list's zoom)
are left out: a zoomed list would make the check's reading of it by
screenshot on Windows depend on the zoom.

Every event draws the same count of random numbers whatever the windows
are, so a seed gives the same events in the same order on every run; where
they land follows the windows the program shows. The rounds' scripts are
written to the log (--log), each after a comment line with the round's
windows.

Usage: monkey.py --pid PID --main WID --form MainWindow.ui --seconds S
                 --seed N --log FILE
Exit status: 0 when the time is up and the program still runs, 3 when the
program ended, 4 when a round's xdotool did not finish in 60 s (the program
no longer takes input), 2 on a usage error.
"""

import argparse
import os
import random
import re
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

EVENTS_PER_ROUND = 8
DRAWS_PER_EVENT = 6

# Keys as xdotool names them. No Alt+F4, no Alt+Space, no F-keys but
# Shift+F10 (the context menu), no zoom.
KEYS = [
    "Tab", "shift+Tab", "Return", "KP_Enter", "space", "Escape", "Up", "Down", "Left", "Right",
    "shift+Up", "shift+Down", "shift+Left", "shift+Right", "Home", "End", "ctrl+Home", "ctrl+End",
    "Prior", "Next", "BackSpace", "Delete", "ctrl+a", "ctrl+c", "ctrl+v", "ctrl+x", "ctrl+z",
    "ctrl+shift+z", "ctrl+y", "shift+Insert", "ctrl+Insert", "shift+Delete", "Menu", "shift+F10",
    "alt+s", "alt+n", "alt+o", "alt+k", "alt+j", "alt+e", "alt+b", "alt+p", "alt+a", "alt+t",
    "alt+Down", "alt+Up", "ctrl+Left", "ctrl+Right", "ctrl+BackSpace", "ctrl+Delete",
]

# Typed texts: numbers in and out of the settings' ranges, with a point and
# with a comma, letters, other scripts' digits (Arabic-Indic, Devanagari,
# full-width), Cyrillic and the program's own languages' letters.
TEXTS = [
    "3.5", "2,5", "0", "-1", "0.0001", "99999", "1e3", "12345678901234567890", "40", "18", "19",
    "7850", "1000", ".5", "5.", "3.5.5", "+7", "abc", "x", " ", "NaN", "inf", "½",
    "\u0663", "\u0663\u066b\u0665", "\u0968.\u096b", "\u0966", "\uff11\uff12",
    "Привет", "мм", "щ", "ő", "ž", "ě", "ї",
]


def main_controls(form):
    """The main window's controls by name: (x, y, w, h) from its form."""
    controls = {}
    for widget in ElementTree.parse(form).getroot().iter("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        if rect is not None and widget.get("name") != "MainWindow":
            controls[widget.get("name")] = tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))
    return controls


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def program_windows(pid):
    """The program's visible windows, bottom to top: (id, x, y, w, h)."""
    ids = run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)]).stdout.split()
    windows = []
    for wid in ids:
        shell = run(["xdotool", "getwindowgeometry", "--shell", wid]).stdout
        values = dict(re.findall(r"^(\w+)=(-?\d+)$", shell, re.M))
        if {"X", "Y", "WIDTH", "HEIGHT"} <= values.keys():
            w, h = int(values["WIDTH"]), int(values["HEIGHT"])
            # Wine's own 1 x 1 helper windows are no place for input.
            if w > 4 and h > 4:
                windows.append((wid, int(values["X"]), int(values["Y"]), w, h))
    return windows


def quoted(text):
    return "'" + text.replace("'", "'\\''") + "'"


def event(draws, windows, main, controls):
    """One event's xdotool commands, from its draws (numbers in [0, 1))."""
    kind, which, fx, fy, gx, gy = draws
    # Half the events go to the topmost window (a menu, a box or the dialog
    # when one is open), the rest to any.
    if which < 0.5:
        target = windows[-1]
    else:
        target = windows[min(int((which - 0.5) * 2 * len(windows)), len(windows) - 1)]
    wid, wx, wy, ww, wh = target

    def at(fx, fy):
        return f"{wx + int(fx * ww)} {wy + int(fy * wh)}"

    def press(button, times=1):
        # xdotool's click waits 100 ms after each click; a press and a
        # release do not.
        return " sleep 0.06 ".join([f"mousedown {button} mouseup {button}"] * times)

    def focus_click(button, point, times=1):
        # A click gives the window the focus, as a window manager would.
        return f"windowfocus {wid} mousemove {point} {press(button, times)}"

    def control(name, fx, fy):
        x, y, w, h = controls[name]
        return f"{main[1] + x + 2 + int(fx * (w - 4))} {main[2] + y + 2 + int(fy * (h - 4))}"

    if kind < 0.18:
        if gx < 0.15:
            return f"windowfocus {wid} keydown shift mousemove {at(fx, fy)} {press(1)} keyup shift"
        return focus_click(1, at(fx, fy))
    if kind < 0.22:
        return focus_click(1, at(fx, fy), 2 + int(gx * 2))
    if kind < 0.26:
        return focus_click(2, at(fx, fy))
    if kind < 0.32:
        return focus_click(3, at(fx, fy))
    if kind < 0.37:
        mid = at((fx + gx) / 2, (fy + gy) / 2)
        return (f"windowfocus {wid} mousemove {at(fx, fy)} mousedown 1 sleep 0.05 mousemove {mid} sleep 0.05 "
                f"mousemove {at(gx, gy)} sleep 0.05 mouseup 1")
    if kind < 0.42:
        return f"mousemove {at(fx, fy)} {press(4 if gx < 0.5 else 5, 1 + int(gy * 4))}"
    if kind < 0.65:
        return "key " + KEYS[int(gx * len(KEYS))]
    if kind < 0.77:
        text = TEXTS[int(gx * len(TEXTS))] if gy < 0.7 else str(int(gy * 200000) - 100000)
        return "type --delay 10 " + quoted(text)
    if kind < 0.89:
        names = ["startButton", "startButton", "stopwatchButton", "settingsButton", "measurementList",
                 "languageBox"]
        name = names[int(gx * len(names))]
        return f"windowfocus {main[0]} mousemove {control(name, fx, fy)} {press(1)}"
    if kind < 0.93:
        # The language box: opened, a few steps down or up its list, picked.
        steps = " ".join(["Down" if gy < 0.5 else "Up"] * (1 + int(gx * 4)))
        return (f"windowfocus {main[0]} mousemove {control('languageBox', fx, fy)} {press(1)} sleep 0.2 "
                f"key {steps} Return")
    if kind < 0.96:
        return f"windowfocus {wid}"
    return f"sleep {0.1 + gx * 0.6:.2f}"


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A zombie is gone too.
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def main():
    parser = argparse.ArgumentParser(description="Random input into the program's windows.")
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--main", required=True, help="the main window's X id")
    parser.add_argument("--form", required=True, help="ui/windows/MainWindow.ui")
    parser.add_argument("--seconds", type=float, required=True)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()

    controls = main_controls(args.form)
    rng = random.Random(args.seed)
    deadline = time.monotonic() + args.seconds
    events = rounds = 0
    with open(args.log, "w", encoding="utf-8") as log:
        log.write(f"# seed {args.seed}\n")
        while time.monotonic() < deadline:
            if not alive(args.pid):
                print(f"monkey: the program ended in round {rounds}, after {events} events", file=sys.stderr)
                return 3
            windows = program_windows(args.pid)
            main_window = next((w for w in windows if w[0] == args.main), None)
            draws = [[rng.random() for _ in range(DRAWS_PER_EVENT)] for _ in range(EVENTS_PER_ROUND)]
            if main_window is None:
                # Gone, or between its windows' changes: the next round looks again.
                time.sleep(0.1)
                rounds += 1
                continue
            script = "\n".join(event(d, windows, main_window, controls) for d in draws) + "\n"
            log.write(f"# round {rounds}: windows {' '.join(w[0] for w in windows)}\n{script}")
            log.flush()
            try:
                # A command that fails (a window gone in the round) ends the
                # round's script: the next round goes on.
                subprocess.run(["xdotool", "-"], input=script, text=True, capture_output=True, timeout=60)
            except subprocess.TimeoutExpired:
                print(f"monkey: xdotool did not finish round {rounds} in 60 s", file=sys.stderr)
                return 4
            rounds += 1
            events += EVENTS_PER_ROUND
    print(f"monkey: {events} events in {rounds} rounds")
    return 0 if alive(args.pid) else 3


if __name__ == "__main__":
    sys.exit(main())
