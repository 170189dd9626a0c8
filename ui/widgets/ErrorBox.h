#pragma once
// The error box, and the guard around the program's handlers: an error that
// escapes one of them is caught before it unwinds through Qt's code, shown in
// an error box, and the program carries on. The application object guards
// every event with it (Application::notify); the windows guard their slots.

#include <QString>

#include <utility>

class QWidget;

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
