// The screen reader in a web browser: the page's mirror of the windows
// (ScreenReaderMirror_wasm.cpp) follows Qt's accessibility events, which only
// Qt's platform interface switches on there, and says the moments of a run
// in its live region. A page cannot ask whether a screen reader runs.

#include "ScreenReader.h"

#include <QPointer>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>

#include <string>

#include "ScreenReaderMirror_wasm.h"

namespace {

// The page has one mirror, for the first window followed (the main window)
// and the windows it opens.
QPointer<ScreenReaderMirror> theMirror;
QAccessible::UpdateHandler previousHandler = nullptr;

void onAccessibilityEvent(QAccessibleEvent* event) {
  if (theMirror) theMirror->accessibilityEvent(event);
  if (previousHandler) previousHandler(event);
}

// What the page's elements call back.
void press(double id) {
  if (theMirror) theMirror->press(static_cast<QAccessible::Id>(id));
}
void type(double id, std::wstring text) {
  if (theMirror) theMirror->type(static_cast<QAccessible::Id>(id), QString::fromStdWString(text));
}
void step(double id, std::wstring key) {
  if (theMirror) theMirror->step(static_cast<QAccessible::Id>(id), QString::fromStdWString(key));
}
void choose(double id, int index) {
  if (theMirror) theMirror->choose(static_cast<QAccessible::Id>(id), index);
}

}  // namespace

EMSCRIPTEN_BINDINGS(kalvor_mirror) {
  emscripten::function("kalvorMirrorPress", &press);
  emscripten::function("kalvorMirrorType", &type);
  emscripten::function("kalvorMirrorStep", &step);
  emscripten::function("kalvorMirrorChoose", &choose);
}

struct ScreenReader::Platform {};

ScreenReader::ScreenReader(QObject* parent) : QObject(parent) {}

ScreenReader::~ScreenReader() = default;

bool ScreenReader::isRunning() const { return false; }

void ScreenReader::refresh() {}

void ScreenReader::follow(QWidget* window) {
  if (theMirror) return;
  theMirror = new ScreenReaderMirror(window);
  // Qt hands its accessibility events on only while accessibility is
  // active; in the browser nothing else switches it on.
  if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
    platform->setActive(true);
  static const bool handlerInstalled = [] {
    previousHandler = QAccessible::installUpdateHandler(&onAccessibilityEvent);
    return true;
  }();
  Q_UNUSED(handlerInstalled);
  theMirror->refresh();
}

void ScreenReader::announce(QWidget*, const QString& text) {
  if (theMirror) theMirror->announce(text, false);
}
