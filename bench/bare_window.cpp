// The baseline: an empty Qt window of the main window's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.setFixedSize(262, 566);
  window.show();
  return application.exec();
}
