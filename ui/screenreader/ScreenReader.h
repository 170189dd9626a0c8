#pragma once
// What a screen reader gets from Kalvor, and whether one runs. Beyond the
// controls that Qt's accessibility gives it, a screen reader is told the
// moments of a run that happen away from the keyboard's focus: the line
// Start lists and the stopwatch's reading when it stops.
//
// ScreenReader.cpp is what every platform shares: what screen readers get
// from the program's own widgets (a window as a window, the spin box with
// its value and range). Each platform has a file of its own:
//
// - Linux and the other desktops with a session bus (ScreenReader_unix.cpp):
//   the AT-SPI bus says whether a screen reader runs (Orca tells it when it
//   starts);
// - Windows (ScreenReader_win.cpp): the system's screen reader flag says it
//   (Narrator, NVDA and JAWS set it);
// - on both desktops the system's screen reader reads the windows through
//   Qt, and the moments are shown to it as notifications
//   (ScreenReader_desktop.cpp);
// - a web browser (ScreenReader_wasm.cpp): there the program is one canvas, of
//   which a screen reader reads nothing, and a page cannot ask whether one
//   runs. A mirror of the open windows in the page, hidden from sight but not
//   from screen readers, holds their controls as the page's own elements and
//   presses the program's (mirror/), and its live regions say the moments.
//
// It knows no window of the program's: a window asks to be followed and
// says what is to be told.

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

class ScreenReader : public QObject {
  Q_OBJECT
public:
  // Gives screen readers the program's own widgets as what they are. Call
  // once at start-up, before any window is created.
  static void installAccessibleInterfaces();

  // The program's one, made on first use as a child of the application
  // object; null before the application object.
  static ScreenReader* instance();
  ~ScreenReader() override;

  // Whether a screen reader runs, as the system last said; never known in a
  // web browser (false there).
  bool isRunning() const;
  // Asks the system again, for a change it may not have announced.
  void refresh();

  // Makes ready what tells a screen reader of what happens in `window` away
  // from the focus. What it makes lives as long as the window.
  void follow(QWidget* window);
  // Tells a screen reader `text`, of `window`, which it follows, without
  // moving the focus.
  void announce(QWidget* window, const QString& text);

signals:
  // Where the system tells it (the AT-SPI bus); elsewhere isRunning() is
  // asked at each use.
  void runningChanged(bool running);

private:
  explicit ScreenReader(QObject* parent);

  // Each platform's, in its own file.
  struct Platform;
  std::unique_ptr<Platform> platform_;
};
