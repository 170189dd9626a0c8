#pragma once
// The application object: the program's start-up, and the one place where an
// error that escapes an event's handler is caught (runGuarded, ErrorBox.h):
// it is shown in an error box and the program carries on.

#include <QApplication>
#include <QString>

class Application : public QApplication {
  Q_OBJECT
public:
  Application(int& argc, char** argv);

  // Readies the program as it starts, before its first window: Qt's Slovak
  // texts, the program's icon, its fonts and what screen readers get from
  // its widgets. main() and the window tests start alike through it.
  void setUp();

  // Whatever escapes an event's handler is caught (runGuarded) and shown.
  bool notify(QObject* receiver, QEvent* event) override;

  // Loads Qt's own Slovak texts (context menus, standard buttons) whatever
  // the system's language. Returns false, and the program goes on in Qt's
  // built-in English, when the translation is not installed.
  bool loadSlovakTranslation();

  // The program's icon for every window it shows.
  void setProgramIcon();
};
