// Kalvor: the falling-ball measurement of a liquid's viscosity.

#include "Accessibility.h"
#include "Application.h"
#include "Fonts.h"
#include "MainWindow.h"
#ifdef Q_OS_WASM
#include "ScreenReaderMirror.h"
#endif

int main(int argc, char* argv[]) {
  Application application(argc, argv);
  application.LoadSlovakTranslation();
  application.SetProgramIcon();
  LoadEmbeddedFonts();
  InstallFontSubstitutes();
  InstallAccessibleFactories();

  MainWindow window;
#ifdef Q_OS_WASM
  InstallScreenReaderMirror(&window);
#endif
  window.show();

  return application.exec();
}
