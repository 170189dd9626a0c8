// The two marks across the tube: drawn at the settings' distance, moved
// during a run, and kept through a repaint.

#include "MainWindowFixture.h"

class MainMarksTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  // The ball repaints a little of the tube at every tick; the tube's walls
  // stay on the screen as they were.
  void tubeWallsStayThroughARun() {
    QTRY_VERIFY(isBlack(onScreen(mainWindow), 130, LowerMarkRow));
    const QImage before = onScreen(mainWindow);
    // The walls are drawn: the tube's left edge is not the window's colour.
    const qreal scale = before.devicePixelRatio();
    const int wallX = ui.tubeFrame->x();
    QVERIFY(before.pixelColor(qRound(wallX * scale), qRound(450 * scale)) !=
            before.pixelColor(qRound((wallX - 5) * scale), qRound(450 * scale)));
    click(ui.startButton);
    for (int i = 0; i < 250; ++i) {
      tick();
      QCoreApplication::processEvents();
    }
    QCOMPARE_GT(ui.ball->y(), 400);
    const QImage after = onScreen(mainWindow);
    const qreal ratio = after.devicePixelRatio();
    const QRect tube = ui.tubeFrame->geometry();
    for (int x : {tube.left(), tube.left() + 1, tube.right() - 1, tube.right()})
      for (int y = tube.top(); y <= tube.bottom(); ++y) {
        const QPoint at(qRound(x * ratio), qRound(y * ratio));
        QVERIFY2(after.pixelColor(at) == before.pixelColor(at),
                 qPrintable(QStringLiteral("wall pixel %1, %2").arg(x).arg(y)));
      }
  }

  void distanceChangedDuringRunMovesLowerMark() {
    click(ui.startButton);
    QImage image = mainWindow->grab().toImage();
    QVERIFY(isBlack(image, 130, UpperMarkRow));
    QVERIFY(isBlack(image, 130, LowerMarkRow));

    QTRY_VERIFY(isBlack(onScreen(mainWindow), 130, LowerMarkRow));

    settingsUi.distanceSpin->setProperty("value", 50);
    tick();
    // The repaint that draws the new mark also paints over the old one.
    QTRY_VERIFY(isBlack(onScreen(mainWindow), 130, 410));
    QVERIFY(!isBlack(onScreen(mainWindow), 130, LowerMarkRow));
    image = mainWindow->grab().toImage();
    QVERIFY(isBlack(image, 130, UpperMarkRow));
    QVERIFY(isBlack(image, 130, 410));
    QVERIFY(isBlack(image, 237, 410));  // the tube's right wall covers 238 and 239
    QVERIFY(!isBlack(image, 130, LowerMarkRow));
    QVERIFY(!isBlack(image, 240, 410));
  }

  void marksSurviveRepaint() {
    click(ui.startButton);
    mainWindow->repaint();
    const QImage image = mainWindow->grab().toImage();
    QVERIFY(isBlack(image, 200, UpperMarkRow));
    QVERIFY(isBlack(image, 200, LowerMarkRow));
  }
};

int main(int argc, char* argv[]) { return runInApplication<MainMarksTest>(argc, argv); }

#include "mainwindow_marks_test.moc"
