// Where start-up goes: runs the program's own start-up, step by step as the
// program takes it, until the main window's first paint is done, and prints
// the time each step took, one "<phase> <milliseconds>" line each, from the
// start of main. Under valgrind's callgrind each step's instructions are
// dumped apart too, named by the step (the first from launch).

#include <QElapsedTimer>

#include <cstdio>

#include "CallgrindPhase.h"
#include "FirstPaint.h"

#include "Application.h"
#include "Fonts.h"
#include "Language.h"
#include "MainWindow.h"
#include "ScreenReader.h"

namespace {

QElapsedTimer clock_;
qint64 last_ = 0;

void phase(const char* name) {
  const qint64 now = clock_.nsecsElapsed();
  std::printf("%s %.2f\n", name, (now - last_) / 1e6);
  last_ = now;
  callgrindPhase(name);
}

}  // namespace

int main(int argc, char* argv[]) {
  clock_.start();
  Application application(argc, argv);
  phase("application");
  // Application::setUp(), step by step.
  Translations::instance()->show(startLanguage(application.arguments()));
  phase("translations");
  application.setProgramIcon();
  phase("icon");
  loadEmbeddedFonts();
  installFontSubstitutes();
  ScreenReader::installAccessibleInterfaces();
  phase("fonts-and-accessibility");

  // The main window creates its click and its screen-reader support in its
  // constructor; its settings dialog is built when first opened, which no
  // phase of the start-up does.
  MainWindow window;
  phase("main-window");
  FirstPaint firstPaint([] { phase("first-paint"); });
  window.installEventFilter(&firstPaint);
  window.show();
  phase("shown");
  const int code = application.exec();
  std::printf("total %.2f\n", clock_.nsecsElapsed() / 1e6);
  return code;
}
