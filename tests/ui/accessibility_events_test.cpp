// The events a screen reader hears: a new stopwatch reading is announced.
// Qt passes them on only while a screen reader listens, and switching that
// on takes Qt's platform interface, so this test alone links Qt's private
// headers.

#include <QAccessible>
#include <QPointer>
#include <QScopeGuard>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <utility>

#include "MainWindowFixture.h"

namespace {

// The accessibility events Qt hands to the screen reader, while a test watches.
QList<std::pair<QPointer<QObject>, QAccessible::Event>> accessibilityEvents;

void recordAccessibilityEvent(QAccessibleEvent* event) {
  accessibilityEvents.append({event->object(), event->type()});
}

QString accessibleText(QWidget* widget, QAccessible::Text text) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface ? iface->text(text) : QStringLiteral("(no interface)");
}

}  // namespace

class AccessibilityEventsTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void stopwatchChangeAnnounced() {
    // Qt passes events on only while a screen reader listens; the test
    // stands in for one.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    accessibilityEvents.clear();
    const QAccessible::UpdateHandler previous =
        QAccessible::installUpdateHandler(&recordAccessibilityEvent);
    const auto restore = qScopeGuard([&] {
      QAccessible::installUpdateHandler(previous);
      platform->setActive(false);
    });
    const auto nameChanges = [] {
      int count = 0;
      for (const auto& [object, type] : std::as_const(accessibilityEvents))
        if (type == QAccessible::NameChanged && object && object->objectName() == "stopwatchReading") ++count;
      return count;
    };

    click(ui.startButton);
    click(ui.stopwatchButton);  // upper mark: the display stays at 0.00, nothing to say
    QCOMPARE(nameChanges(), 0);
    clock.ms += 14'230;
    click(ui.stopwatchButton);  // lower mark
    QCOMPARE(nameChanges(), 1);
    QCOMPARE(accessibleText(ui.stopwatchReading, QAccessible::Name), QStringLiteral("14.23"));
    QCOMPARE(accessibleText(ui.stopwatchReading, QAccessible::Description), QStringLiteral("Stopky"));
  }
};

int main(int argc, char* argv[]) { return runInApplication<AccessibilityEventsTest>(argc, argv); }

#include "accessibility_events_test.moc"
