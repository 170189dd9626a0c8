#pragma once
// The application object: no unexpected error inside an event handler may
// end the program; it is shown in an error box and the program carries on.

#include <QApplication>
#include <QString>

class QWidget;

class Application : public QApplication {
  Q_OBJECT
public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Loads Qt's own Slovak texts (context menus, standard buttons) whatever
  // the system's language. Returns false, and the program goes on in Qt's
  // built-in English, when the translation is not installed.
  bool loadSlovakTranslation();

  // The program's icon for every window it shows.
  void setProgramIcon();
};

// A modal error box with a stop icon, one OK button and the message.
// It does not block the caller: the event loop, and so the timer, go on.
void showErrorBox(QWidget* parent, const QString& message);

// The message of the error being handled; call it only inside a catch block.
QString currentErrorText();
