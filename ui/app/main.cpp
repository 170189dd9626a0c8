// Kalvor: the falling-ball measurement of a liquid's viscosity.

#include "Application.h"
#include "MainWindow.h"

int main(int argc, char* argv[]) {
  Application application(argc, argv);
  application.setUp();

  // Shown as a window on every platform: a browser would show a program's
  // main window full screen.
  MainWindow window;
  window.showNormal();

  return application.exec();
}
