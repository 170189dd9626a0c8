// Kalvor: the falling-ball measurement of a liquid's viscosity.

#include "Accessibility.h"
#include "Application.h"
#include "Fonts.h"
#include "MainWindow.h"
#include "SettingsDialog.h"

int main(int argc, char* argv[]) {
  Application application(argc, argv);
  application.LoadSlovakTranslation();
  application.SetProgramIcon();
  LoadEmbeddedFonts();
  InstallFontSubstitutes();
  InstallAccessibleFactories();

  MainWindow window;
  // Owned by the main window, so closing the main window ends the program
  // even while the dialog is open.
  auto* settings = new SettingsDialog(&window);
  window.setSettings(settings);
  window.show();

  return application.exec();
}
