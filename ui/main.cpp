// Kalvor: the falling-ball measurement of a liquid's viscosity.

#include "Accessibility.h"
#include "Application.h"
#include "SettingsDialog.h"
#include "Fonts.h"
#include "MainWindow.h"

int main(int argc, char* argv[]) {
  Application application(argc, argv);
  application.LoadSlovakTranslation();
  application.SetProgramIcon();
  LoadEmbeddedFonts();
  InstallFontSubstitutes();
  InstallAccessibleFactories();

  TForm1 Form1;
  // Owned by the main window, so closing the main window ends the program
  // even while the dialog is open.
  auto* Form2 = new TForm2(&Form1);
  Form1.SetSettings(Form2);
  Form1.show();

  return application.exec();
}
