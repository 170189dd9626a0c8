// Kalvor: the falling-ball measurement of a liquid's viscosity.

#include "Accessibility.h"
#include "Application.h"
#include "Fonts.h"
#include "MainWindow.h"
#include "MarkSound.h"
#include "ScreenReader.h"

int main(int argc, char* argv[]) {
  Application application(argc, argv);
  application.loadSlovakTranslation();
  application.setProgramIcon();
  loadEmbeddedFonts();
  installFontSubstitutes();
  installAccessibleFactories();

  MainWindow window;
  // A student who times the fall by ear hears a click at each mark.
  MarkSound markSound;
  QObject::connect(&window, &MainWindow::markReached, &markSound, &MarkSound::play);
  // Start listed its line: the run has started, in the student's press.
  QObject::connect(&window, &MainWindow::measurementListed, &markSound, &MarkSound::prepare);
  installScreenReaderSupport(&window);
  window.show();

  return application.exec();
}
