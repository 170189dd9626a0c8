// The baselines: an empty Qt window of the main window's size, and with
// "--label" the same window showing one line of text (what any window with
// text pays for loading fonts).

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.setFixedSize(262, 566);
  if (application.arguments().contains(QStringLiteral("--label")))
    new QLabel(QStringLiteral("Kalvor"), &window);
  window.show();
  return application.exec();
}
