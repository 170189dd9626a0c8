#pragma once
// The application object: the program's start-up, and the one place where an
// error that escapes one of the program's handlers is caught: it is shown in
// an error box and the program carries on.

#include <QApplication>
#include <QString>

#include <utility>

class QWidget;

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

// Shows the error being handled in an error box over `window` (or the active
// window), once the event loop is back: never from inside what failed. Call
// it only inside a catch block.
void showCaughtError(QWidget* window);

// Runs one of the program's handlers. An error that it throws ends it there,
// before it unwinds through Qt's code, and is shown in an error box over
// `window`; what the handler changed before stays changed.
template <class Handler>
void runGuarded(QWidget* window, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    showCaughtError(window);
  }
}

// A slot for connect() that runs `window`'s `handler` guarded.
template <class Window>
auto guardedSlot(Window* window, void (Window::*handler)()) {
  return [window, handler] { runGuarded(window, [window, handler] { (window->*handler)(); }); };
}

// A modal error box with a stop icon, one OK button and the message.
// It does not block the caller: the event loop, and so the timer, go on.
void showErrorBox(QWidget* parent, const QString& message);
