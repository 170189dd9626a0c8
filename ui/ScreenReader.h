#pragma once
// For a screen reader in a web browser. There the program is one canvas, of
// which a screen reader reads nothing; the mirror is a part of the page, hidden
// from sight but not from screen readers, that holds the program's open
// windows as the page's own elements: a labelled region per window, its
// buttons, texts, the diameter's field, the spin boxes and the list. It
// follows what Qt's accessibility reports, and pressing its buttons presses
// the program's. Two live regions say what a sighted student sees happen:
// where the keyboard moved, the stopwatch's reading when it stops, each line
// Start lists, and an error box's message. The switch "Zvuk pri ryskách",
// which only screen-reader users reach, turns the clicks at the marks on.
//
// Only the browser build has it (ScreenReaderMirror_wasm.cpp); on the
// desktop, screen readers read the windows through the system's own
// accessibility.

class MainWindow;

// Call once, after the window is made: the mirror lives as long as the program.
void InstallScreenReaderMirror(MainWindow* window);
