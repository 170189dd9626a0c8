// Windows on small and scaled screens: a window keeps its laid-out place
// where it fits and otherwise moves just inside the screen's available area,
// never resized.

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "MainWindow.h"
#include "Placement.h"
#include "RunInApplication.h"
#include "SettingsDialog.h"

class PlacementTest : public QObject {
  Q_OBJECT
private slots:
  void framePlacedInside_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 1024, 768);
    QTest::addRow("fits: stays") << QRect(208, 120, 270, 600) << screen << QPoint(208, 120);
    // The far edges are 754 + 270 = 1024 and 538 + 230 = 768, so a frame flush with the area still
    // counts as fitting.
    QTest::addRow("touches the far corner: stays")
        << QRect(754, 538, 270, 230) << screen << QPoint(754, 538);
    QTest::addRow("past the right edge: moves left")
        << QRect(814, 148, 277, 230) << screen << QPoint(747, 148);
    QTest::addRow("past the bottom: moves up")
        << QRect(208, 120, 270, 700) << screen << QPoint(208, 68);
    QTest::addRow("past both: moves into the corner")
        << QRect(900, 700, 277, 230) << screen << QPoint(747, 538);
    QTest::addRow("left of the area: moves right")
        << QRect(-50, 10, 200, 100) << screen << QPoint(0, 10);
    QTest::addRow("above a panel at the top: moves down")
        << QRect(100, 10, 200, 100) << QRect(0, 32, 1024, 736) << QPoint(100, 32);
    // Across, the right edge limits it: 800 - 554 = 246. Down, 450 - 460 = -10 would hide the top,
    // so the top edge wins and y is 0.
    QTest::addRow("entirely off the area: comes back to its edge")
        << QRect(1630, 296, 554, 460) << QRect(0, 0, 800, 450) << QPoint(246, 0);
    QTest::addRow("taller than the area: top edge shown, not resized")
        << QRect(416, 240, 270, 600) << QRect(0, 0, 800, 450) << QPoint(416, 0);
    QTest::addRow("wider than the area: left edge shown")
        << QRect(100, 0, 900, 100) << QRect(0, 0, 800, 450) << QPoint(0, 0);
    // The area's own origin counts, not only its size: 1920 + 1024 - 277 = 2667.
    QTest::addRow("second screen to the right")
        << QRect(2700, 148, 277, 230) << QRect(1920, 0, 1024, 768) << QPoint(2667, 148);
    QTest::addRow("screen left of the origin")
        << QRect(-2000, 100, 277, 230) << QRect(-1024, 0, 1024, 768) << QPoint(-1024, 100);
  }
  void framePlacedInside() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(placeInside(frame, available), expected);
  }

  // Both windows on the screen this run was given: inside its available area
  // wherever they fit, at their laid-out place where that fits, same size.
  void windowsShownInsideTheScreen() {
    MainWindow mainWindow;
    SettingsDialog* settingsDialog = mainWindow.settingsDialog();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (QWidget* window : QList<QWidget*>{&mainWindow, settingsDialog}) {
      const QPoint laidOut = window->pos();
      const QSize size = window->size();
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      // The window is placed again once the window system has shown it, when
      // its frame is known: wait for that, however slow the machine.
      const auto placed = [&] { return placeInside(QRect(laidOut, window->frameGeometry().size()), available); };
      QTRY_COMPARE_WITH_TIMEOUT(window->frameGeometry().topLeft(), placed(), 10'000);
      const QRect frame = window->frameGeometry();
      QCOMPARE(window->size(), size);
      if (frame.width() <= available.width()) {
        QCOMPARE_GE(frame.left(), available.left());
        QCOMPARE_LE(frame.right(), available.right());
      }
      if (frame.height() <= available.height()) {
        QCOMPARE_GE(frame.top(), available.top());
        QCOMPARE_LE(frame.bottom(), available.bottom());
      } else {
        QCOMPARE(frame.top(), available.top());
      }
      // It stays where it was laid out if and only if it fits there.
      const bool fits = available.contains(QRect(laidOut, frame.size()));
      QCOMPARE(frame.topLeft() == laidOut, fits);
    }
  }
};

int main(int argc, char* argv[]) { return runInApplication<PlacementTest>(argc, argv); }

#include "placement_test.moc"
