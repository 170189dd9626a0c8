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

  // Readies the program as it starts, before its first window: its
  // language (Language.h: the command line's "--language", the student's
  // last choice, the system's), the program's icon, its fonts and what
  // screen readers get from its widgets. main() and the window tests start
  // alike through it.
  void setUp();

  // Whatever escapes an event's handler is caught (runGuarded) and shown.
  bool notify(QObject* receiver, QEvent* event) override;

  // The program's icon for every window it shows.
  void setProgramIcon();
};
