#include "Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

QPoint placeInside(const QRect& frame, const QRect& available) {
  // One axis at a time: first pull the far edge back, then the near edge
  // forward, so the near edge wins when the window is too big.
  const auto along = [](int start, int length, int areaStart, int areaLength) {
    if (start + length > areaStart + areaLength) start = areaStart + areaLength - length;
    if (start < areaStart) start = areaStart;
    return start;
  };
  return {along(frame.x(), frame.width(), available.x(), available.width()),
          along(frame.y(), frame.height(), available.y(), available.height())};
}

void keepOnScreen(QWidget* window) {
  // The native window first: the platform may know its frame from then on.
  (void)window->winId();
  // pos() is where the frame's corner is or will be; frameGeometry() gives the
  // frame's size and, against geometry(), where the client area sits in it.
  const QRect outer = window->frameGeometry();
  const QPoint clientOffset = window->geometry().topLeft() - outer.topLeft();
  const QRect frame(window->pos(), outer.size());
  // The screen the window is on: the one under its centre, else under its
  // top-left corner, else the one Qt gives it (a window laid out entirely
  // off every screen).
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen) screen = QGuiApplication::screenAt(frame.topLeft());
  if (!screen) screen = window->screen();
  if (!screen) return;
  const QPoint place = placeInside(frame, screen->availableGeometry());
  if (place == frame.topLeft()) return;
  // The client area's place says it without doubt, before and after the
  // window is shown.
  window->setGeometry(QRect(place + clientOffset, window->size()));
}

namespace {

// Qt sends the show event before the native window is mapped, and again,
// spontaneously, once the window system has mapped it.
class ScreenKeeper final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == parent())
      keepOnScreen(static_cast<QWidget*>(watched));
    return false;
  }
};

}  // namespace

void keepOnScreenWhenShown(QWidget* window) { window->installEventFilter(new ScreenKeeper(window)); }
