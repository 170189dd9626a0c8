#pragma once
// What a screen reader tells a student who cannot see the windows, beyond
// the controls that Qt's accessibility gives it: the moments of a run that
// happen away from the keyboard's focus. Each platform in a file of its own:
//
// - the desktop (ScreenReader_desktop.cpp): the system's screen reader reads
//   the windows through Qt; the line Start lists and the stopwatch's
//   reading when it stops are sent to it as notifications.
// - a web browser (ScreenReader_wasm.cpp): there the program is one canvas,
//   of which a screen reader reads nothing. A mirror, a part of the page
//   hidden from sight but not from screen readers, holds the open windows as
//   the page's own elements: a labelled region per window, its buttons,
//   texts, the diameter's field, the spin boxes and the list. It follows
//   what Qt's accessibility reports, and pressing its buttons presses the
//   program's. Two live regions say where the keyboard moved, the
//   stopwatch's reading when it stops, each line Start lists, and an error
//   box's message. The switch "Zvuk pri ryskách", which only screen-reader
//   users reach, turns the clicks at the marks on.

#include <QString>

class MainWindow;

// What is said when the stopwatch stops: its reading, with its unit's word.
inline QString stopwatchAnnouncement(const QString& reading) {
  return QStringLiteral("Stopky: %1").arg(reading);
}

// Call once, after the window is made; what it makes lives as long as the window.
void installScreenReaderSupport(MainWindow* window);
