#pragma once
// How every window test starts: in the program's own application object, set
// up as the program starts (Application::setUp(): its language, icon, fonts
// and screen-reader interfaces), in Slovak, before the test object is made.

#include <QStandardPaths>
#include <QTest>

#include "Application.h"
#include "Language.h"

template <class Test>
int runInApplication(int argc, char* argv[]) {
  // The tests' settings (the language a test picks) are kept apart from
  // the user's.
  QStandardPaths::setTestModeEnabled(true);
  Application application(argc, argv);
  application.setUp();
  // The windows in Slovak, whatever language the system prefers (under
  // Wine, C is English); the language's own tests switch from there.
  Translations::instance()->show(QStringLiteral("sk"));
  Test test;
  return QTest::qExec(&test, argc, argv);
}
