// The baselines: an empty Qt window of the main window's size, and with
// "--label" the same window showing one line of text (what any window with
// text pays for loading fonts). In the browser, where a page passes no
// arguments, it is built to show the label, in the face it carries, on a
// blue ground. With "--first-paint" it ends once its first paint is done,
// as bench/startup_phases ends Kalvor's, for counting the instructions of a
// start-up; under valgrind's callgrind they are dumped by the same phases
// as Kalvor's where it has them: the application, its window built, shown
// and first painted.

#include <QApplication>
#include <QColor>
#include <QFontDatabase>
#include <QPalette>
#include <QLabel>
#include <QWidget>

#include "CallgrindPhase.h"
#include "FirstPaint.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  callgrindPhase("application");
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.setFixedSize(262, 566);
#ifdef BARE_WINDOW_LABEL
  QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
  QApplication::setFont(QFont(QStringLiteral("Liberation Sans")));
  // A ground of its own colour, by which the benchmark sees it painted.
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(0, 0, 255));
  window.setPalette(palette);
  const bool label = true;
#else
  const bool label = application.arguments().contains(QStringLiteral("--label"));
#endif
  if (label) new QLabel(QStringLiteral("Kalvor"), &window);
  callgrindPhase("main-window");
  FirstPaint firstPaint([] { callgrindPhase("first-paint"); });
  if (application.arguments().contains(QStringLiteral("--first-paint"))) window.installEventFilter(&firstPaint);
  window.show();
  callgrindPhase("shown");
  return application.exec();
}
