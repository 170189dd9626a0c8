// Kalvor: the falling-ball measurement of a liquid's viscosity.

#include "Application.h"
#include "MainWindow.h"

int main(int argc, char* argv[]) {
  Application application(argc, argv);
  application.setUp();

  MainWindow window;
  window.show();

  return application.exec();
}
