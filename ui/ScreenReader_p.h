// On the desktop the screen reader follows the keyboard's focus: it reads
// the button the student is on, and an error box, which takes the focus.
// The line that Start adds to the list and the stopwatch's reading change
// away from the focus, and a screen reader ignores those changes (Orca does).
// Qt 6.4 sends no announcements, so each of these is shown to it as a
// notification: an invisible widget of the notification role, shown again
// with each text. Orca speaks it ("notification 2.8 mm") and the focus stays
// where it was.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "MainWindow.h"
#include "ScreenReader.h"

namespace {

// Nothing to see and nothing to click: no size, outside every layout.
class Announcement final : public QWidget {
  Q_OBJECT
public:
  explicit Announcement(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("screenReaderAnnouncement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
  }

  // Hidden and shown again, so that the same words said twice are spoken twice.
  void say(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
  }
};

QAccessibleInterface* announcementFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("Announcement") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  return nullptr;
}

}  // namespace

void installScreenReaderSupport(MainWindow* window) {
  QAccessible::removeFactory(&announcementFactory);
  QAccessible::installFactory(&announcementFactory);
  auto* announcement = new Announcement(window);
  QObject::connect(window, &MainWindow::measurementListed, announcement, &Announcement::say);
  QObject::connect(window, &MainWindow::stopwatchStopped, announcement,
                   [announcement](const QString& reading) {
                     announcement->say(stopwatchAnnouncement(reading));
                   });
}

#include "ScreenReader_desktop.moc"
