// The main window in a browser, where Qt's screen is the page's canvas: no
// frame (the browser's tab carries the title), centred on the page, and on
// a page larger than the window, enlarged until it fills the page's height,
// with a margin to the page's edges, unless the student turns the page's
// switch off. Phones keep the window at its natural size.
//
// The enlargement is Qt's own high-DPI scaling, so everything is drawn at
// the screen's own resolution, sharp at any scale: the page's resolution
// (qtFontDpi) is raised by the scale, and Qt is told that the screen's
// resolution changed, so that the screen's logical size shrinks by the scale
// and every window is drawn that many device pixels to its pixel. Qt 6.4
// tells no window of such a change: each window on the screen is given its
// new native size and a backing store to match here.
//
// Qt 6.4's port hands a mouse event on the page's ground, outside every
// window, to the window that the mouse was last over. Before the mouse has
// been over any window, and once that window is gone (a menu or an error box
// closed deletes itself), there is none, and the port calls through a null
// pointer: a WebAssembly trap, and the program is dead. So after the start
// and after any window goes, the page's side moves the mouse over the main
// window, for Qt alone, before the next mouse event reaches Qt.
//
// A drag (of text selected in the error box's message, say) runs in an event
// loop of its own in Qt 6.4's port, which never gives the browser its thread
// back: the page hangs. No drag starts on the page: its start distance is
// more than any mouse or finger moves.

#include "Placement.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QEventLoop>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>

// The page's side (Placement_wasm.js).
extern "C" {
int kalvor_page_fit_wanted();
void kalvor_page_fit_offer(int offered);
void kalvor_page_set_scale(double scale, double dpi);
void kalvor_pointer_guard_start();
void kalvor_pointer_target_lost();
}

namespace {

// The margin between the enlarged window and the page's edges, in the
// page's pixels.
constexpr int PageMargin = 16;
// Pages narrower than this (phones, held either way) keep the window at its
// natural size; tablets, laptops and projectors are wider.
constexpr int PhoneWidth = 600;
// Qt's resolution at the natural size: the loader's qtFontDpi.
constexpr qreal NaturalDpi = 96;
// A drag's start distance that no mouse on a page covers, small enough that
// Qt's own arithmetic on it stays far from overflowing.
constexpr int NoDragDistance = 1 << 20;

// Each window on `screen`, already made, sized and drawn for the screen's
// new scale.
void rescaleWindows(QScreen* screen) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    QWindow* window = widget->windowHandle();
    if (!window || window->screen() != screen || !window->handle()) continue;
    window->handle()->setGeometry(QHighDpi::toNativeWindowGeometry(window->geometry(), window));
    if (QBackingStore* store = widget->backingStore()) store->resize(widget->size());
    widget->update();
  }
}

class PageFit final : public QObject {
public:
  explicit PageFit(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

  void place() {
    QScreen* screen = window_->screen();
    if (!screen || !screen->handle()) return;
    if (screen != screen_) {
      if (screen_) disconnect(screen_, nullptr, this, nullptr);
      screen_ = screen;
      connect(screen, &QScreen::geometryChanged, this, &PageFit::place);
    }
    // The page's size in its own pixels, and the window's at its natural size.
    const QRect page = screen->handle()->geometry();
    const QSize natural = window_->size();
    const qreal fill = std::min(qreal(page.height() - 2 * PageMargin) / natural.height(),
                                qreal(page.width() - 2 * PageMargin) / natural.width());
    const bool offered = page.width() >= PhoneWidth && fill > 1;
    kalvor_page_fit_offer(offered);
    // In hundredths: the same page gives the same scale every time.
    const qreal scale = offered && kalvor_page_fit_wanted() ? std::floor(fill * 100) / 100 : 1;
    if (scale != scale_) {
      scale_ = scale;
      kalvor_page_set_scale(scale, NaturalDpi * scale);
      // Taken at once, so that the window is placed and drawn at its scale.
      QWindowSystemInterface::handleScreenLogicalDotsPerInchChange(screen, NaturalDpi * scale, NaturalDpi * scale);
      QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::ExcludeUserInputEvents);
      rescaleWindows(screen);
    }
    // Centred in the page's logical pixels; where the window is larger than
    // the page, its top left corner stays in view.
    const QRect room = screen->availableGeometry();
    const QPoint centred(room.x() + (room.width() - natural.width()) / 2,
                         room.y() + (room.height() - natural.height()) / 2);
    window_->move(placeInside(QRect(centred, natural), room));
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) place();
    return false;
  }

private:
  QWidget* window_;
  QPointer<QScreen> screen_;
  qreal scale_ = 1;
};

// The main window's placing, for the page's switch.
QPointer<PageFit> thePageFit;

void placeMainWindow() {
  if (thePageFit) thePageFit->place();
}

}  // namespace

EMSCRIPTEN_BINDINGS(kalvor_placement) { emscripten::function("kalvorPlaceMainWindow", &placeMainWindow); }

// Qt's port draws a title bar for every window with a title hint, frameless
// or not: the main window keeps its type and no hint of a frame.
Qt::WindowFlags mainWindowFlags(Qt::WindowFlags flags) {
  return (flags & Qt::WindowType_Mask) | Qt::CustomizeWindowHint | Qt::FramelessWindowHint;
}

namespace {

// Tells the page whenever a window's native window goes: the window the
// mouse was last over may be among them.
class PointerTargetKeeper final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::PlatformSurface && watched->isWindowType() &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
      kalvor_pointer_target_lost();
    return false;
  }
};

QPointer<QWidget> theMainWindow;

// Where the page's side moves the mouse: the middle of the main window's
// heading, in the canvas's pixels from its corner; null while the window
// has no native window.
emscripten::val pointerTargetPoint() {
  QWindow* window = theMainWindow ? theMainWindow->windowHandle() : nullptr;
  if (!window || !window->handle() || !window->screen() || !window->screen()->handle())
    return emscripten::val::null();
  const QRect native = window->handle()->geometry();
  const QPoint point = QPoint(native.center().x(), native.top() + std::min(8, native.height() / 2)) -
                       window->screen()->handle()->geometry().topLeft();
  emscripten::val pair = emscripten::val::array();
  pair.call<void>("push", point.x());
  pair.call<void>("push", point.y());
  return pair;
}

}  // namespace

EMSCRIPTEN_BINDINGS(kalvor_pointer_target) { emscripten::function("kalvorPointerTargetPoint", &pointerTargetPoint); }

void placeMainWindowWhenShown(QWidget* window) {
  thePageFit = new PageFit(window);
  theMainWindow = window;
  qApp->installEventFilter(new PointerTargetKeeper(window));
  QApplication::setStartDragDistance(NoDragDistance);
  kalvor_pointer_guard_start();
}
