// What the desktops share (Linux and Windows): the system's screen reader
// reads Qt's windows, and the moments of a run that happen away from the
// focus are shown to it as notifications (ScreenReader_p.h).

#include "ScreenReader.h"
#include "ScreenReader_p.h"

void ScreenReader::follow(QWidget* window) {
  if (!window->findChild<ScreenReaderNotice*>(QString(), Qt::FindDirectChildrenOnly))
    new ScreenReaderNotice(window);
}

void ScreenReader::announce(QWidget* window, const QString& text) {
  if (auto* notice = window->findChild<ScreenReaderNotice*>(QString(), Qt::FindDirectChildrenOnly))
    notice->say(text);
}
