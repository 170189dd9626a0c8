// The baselines: an empty Qt window of the main window's size, and with
// "--label" the same window showing one line of text (what any window with
// text pays for loading fonts). In the browser, where a page passes no
// arguments, it is built to show the label, in the face it carries, on a
// blue ground.

#include <QApplication>
#include <QColor>
#include <QFontDatabase>
#include <QPalette>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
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
  window.show();
  return application.exec();
}
