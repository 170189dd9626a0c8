// What a screen reader gets from both windows: names for the controls
// without a caption, the roles and texts of the windows and the display.

#include <QAccessible>

#include "MainWindowFixture.h"

class AccessibilityTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void controlsWithoutCaptionHaveAccessibleNames() {
    const QList<QWidget*> controls{ui.tubeFrame, ui.ball, ui.measurementList,
                                   settingsUi.distanceSpin, settingsUi.ballDensitySpin, settingsUi.liquidDensitySpin,
                                   settingsUi.liquidSpin, settingsUi.tubeSpin, settingsUi.diameterEdit};
    for (QWidget* w : controls)
      QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
  }

  // What a screen reader gets: windows with their captions, the stopwatch
  // display named by what it shows.
  void accessibleInterfaces_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addRow("main window") << "main" << "" << int(QAccessible::Window) << "Kalvor" << "";
    QTest::addRow("settings dialog")
        << "settings" << "" << int(QAccessible::Dialog) << "Zadaj pociatocne hodnoty" << "";
    QTest::addRow("stopwatch display")
        << "main" << "stopwatchReading" << int(QAccessible::StaticText) << "0.00" << "Stopky";
    QTest::addRow("unit of the display")
        << "main" << "unitLabel" << int(QAccessible::StaticText) << "s" << "sekundy";
    QTest::addRow("Start") << "main" << "startButton" << int(QAccessible::Button) << "Start" << "";
    QTest::addRow("list")
        << "main" << "measurementList" << int(QAccessible::EditableText) << "Zoznam skutočných priemerov" << "";
  }

  void accessibleInterfaces() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QWidget* top = window == QLatin1String("main") ? static_cast<QWidget*>(mainWindow) : settingsDialog;
    QWidget* widget = control.isEmpty() ? top : top->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
  }

  // The moments of a run away from the keyboard's focus, told to the
  // desktop's screen reader by the window's notification, shown again with
  // each one's words; the focus stays on the button the student pressed.
  void runMomentsToldAsNotifications() {
    auto* notice = mainWindow->findChild<QWidget*>(QStringLiteral("screenReaderNotice"));
    QVERIFY(notice);
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(notice);
    QVERIFY(told);
    QCOMPARE(int(told->role()), int(QAccessible::Notification));
    QVERIFY(notice->isHidden());

    ui.startButton->setFocus();
    click(ui.startButton);
    const QString line = listLines(*mainWindow).constLast();
    QVERIFY2(line.endsWith(QStringLiteral(" mm")), qPrintable(line));
    QVERIFY(!notice->isHidden());
    QCOMPARE(told->text(QAccessible::Name), line);

    ui.stopwatchButton->setFocus();
    click(ui.stopwatchButton);
    clock.ms += 14'230;
    click(ui.stopwatchButton);
    QCOMPARE(told->text(QAccessible::Name), QStringLiteral("Stopky: 14.23 sekundy"));
    QCOMPARE(QApplication::focusWidget(), ui.stopwatchButton);
    // Nothing to see: it takes no room in the window.
    QVERIFY(notice->size().isEmpty());
  }
};

int main(int argc, char* argv[]) { return runInApplication<AccessibilityTest>(argc, argv); }

#include "accessibility_test.moc"
