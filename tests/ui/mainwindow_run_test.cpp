// A run: Start, the timer moving the ball on the clock, the stopwatch, the
// list of actual diameters, and a Start the settings refuse.

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>

#include "Experiment.h"
#include "MainWindowFixture.h"

namespace {

// The experiment as the window runs it at launch: the dialog's defaults,
// Start at `startMs` of the day.
kalvor::Experiment startedWithDefaults(std::int32_t startMs) {
  kalvor::Experiment run(tubeAsDrawn());
  run.start(kalvor::Settings{.ballDiameter = "3.5", .markDistance = 40, .tubeDiameter = 15, .ballDensity = 2500,
                             .liquidDensity = 1260, .liquid = 1},
            kalvor::clockTimeFromMs(startMs));
  return run;
}

// Where that experiment places the ball `elapsedMs` after Start.
QPoint ballAfter(std::int32_t elapsedMs) {
  kalvor::Experiment run = startedWithDefaults(0);
  const kalvor::BallPlace place = run.tick(kalvor::clockTimeFromMs(elapsedMs), 40).ball;
  return {place.left, place.top};
}

}  // namespace

class MainRunTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void defaultRun() {
    click(ui.startButton);
    QCOMPARE(ui.ball->pos(), QPoint(BallColumn, BallStartRow));
    QCOMPARE(listLines(*mainWindow), (QStringList{"Memo1", "2.8 mm"}));
    QVERIFY(ui.fallTimer->isActive());

    // Every tick draws the ball where the experiment places it, and the
    // tick that ends the run stops the timer.
    kalvor::Experiment expected = startedWithDefaults(clock.ms);
    int endAt = -1;
    for (int elapsed = 100; elapsed <= 40'000 && ui.fallTimer->isActive(); elapsed += 100) {
      tick();
      const kalvor::BallPlace place = expected.tick(kalvor::clockTimeFromMs(clock.ms), 40).ball;
      QCOMPARE(ui.ball->pos(), QPoint(place.left, place.top));
      QCOMPARE(ui.fallTimer->isActive(), !place.ended);
      if (!ui.fallTimer->isActive()) endAt = elapsed;
    }
    QVERIFY2(endAt >= 29400 && endAt <= 29800, qPrintable(QString::number(endAt)));
    QCOMPARE_GE(ui.ball->y(), EndRow);
    QCOMPARE_LE(ui.ball->y(), EndRow + 2);
    QCOMPARE(ui.ball->x(), BallColumn);
  }

  void firstFiveStarts() {
    for (int i = 0; i < 5; ++i) click(ui.startButton);
    QCOMPARE(listLines(*mainWindow),
             (QStringList{"Memo1", "2.8 mm", "2.84 mm", "4.01 mm", "3.08 mm", "3.18 mm"}));
  }

  void listUsesLocaleSeparatorStopwatchAPoint() {
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    click(ui.startButton);
    click(ui.startButton);
    QCOMPARE(listLines(*mainWindow), (QStringList{"Memo1", "2,8 mm", "2,84 mm"}));
    click(ui.stopwatchButton);
    clock.ms += 1225;
    click(ui.stopwatchButton);
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("1.23"));
  }

  void startDuringRunBeginsAgain() {
    click(ui.startButton);
    for (int i = 0; i < 100; ++i) tick();
    QCOMPARE_GT(ui.ball->y(), 200);
    const int timerId = ui.fallTimer->timerId();
    // Part of a period goes by on the real timer.
    QTRY_VERIFY(ui.fallTimer->remainingTime() < 80);
    const int remaining = ui.fallTimer->remainingTime();

    click(ui.startButton);
    QVERIFY2(ui.fallTimer->remainingTime() <= remaining,
             qPrintable(QStringLiteral("%1 ms left before Start, %2 after")
                            .arg(remaining)
                            .arg(ui.fallTimer->remainingTime())));
    QCOMPARE(ui.ball->pos(), QPoint(BallColumn, BallStartRow));
    QCOMPARE(listLines(*mainWindow).size(), 3);
    // The running timer keeps its period: it was not restarted.
    QVERIFY(ui.fallTimer->isActive());
    QCOMPARE(ui.fallTimer->timerId(), timerId);
    tick();
    QCOMPARE_LT(ui.ball->y(), BallStartRow + 10);
  }

  void stopwatchDisplay() {
    click(ui.startButton);
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("0.00"));
    tick(4100);
    click(ui.stopwatchButton);  // the ball passes the upper mark
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("0.00"));
    tick(1234);
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("1.23"));
    clock.ms += 14200 - 1234;
    click(ui.stopwatchButton);  // and the lower one
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("14.20"));
    tick();
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("14.20"));
    clock.ms += 700;
    click(ui.stopwatchButton);  // later presses change nothing
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("14.20"));

    // A new Start keeps the last interval until its first tick.
    click(ui.startButton);
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("14.20"));
    tick();
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("0.00"));
  }

  // What the window tells a student who cannot see it: the listed line,
  // the stopped reading, and the tick on which the drawn ball reaches each
  // mark's row, each once a run; a refused Start tells nothing.
  void momentsOfARunAreTold() {
    QSignalSpy listed(mainWindow, &MainWindow::measurementListed);
    QSignalSpy stopped(mainWindow, &MainWindow::stopwatchStopped);
    QSignalSpy marks(mainWindow, &MainWindow::markReached);
    click(ui.startButton);
    QCOMPARE(listed.count(), 1);
    QCOMPARE(listed.at(0).at(0).toString(), QStringLiteral("2.8 mm"));

    // The marks: told on the first tick that draws the ball's top on or
    // below the row, not before, and never again in the run.
    QList<std::pair<kalvor::Mark, int>> told;  // the mark, and the ball's top then
    int topBefore = ui.ball->y();
    for (int ticks = 0; ticks < 400 && ui.fallTimer->isActive(); ++ticks) {
      tick();
      for (const QList<QVariant>& signal : std::as_const(marks)) {
        const auto mark = signal.at(0).value<kalvor::Mark>();
        told.append({mark, ui.ball->y()});
        const int row = mark == kalvor::Mark::Upper ? UpperMarkRow : LowerMarkRow;
        QVERIFY2(ui.ball->y() >= row && topBefore < row,
                 qPrintable(QStringLiteral("mark at %1 told with the top at %2, after %3")
                                .arg(row).arg(ui.ball->y()).arg(topBefore)));
      }
      marks.clear();
      topBefore = ui.ball->y();
      if (ticks == 60) {
        click(ui.stopwatchButton);
        QCOMPARE(stopped.count(), 0);  // the first press starts it: nothing to say yet
      }
      if (ticks == 80) {
        click(ui.stopwatchButton);
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(stopped.at(0).at(0).toString(), ui.stopwatchReading->text() + QStringLiteral(" sekundy"));
        click(ui.stopwatchButton);  // later presses change nothing, and say nothing
        QCOMPARE(stopped.count(), 1);
      }
    }
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.at(0).first, kalvor::Mark::Upper);
    QCOMPARE(told.at(1).first, kalvor::Mark::Lower);

    // A new Start tells the marks again; a refused one tells nothing.
    click(ui.startButton);
    for (int ticks = 0; ticks < 60; ++ticks) tick();
    QCOMPARE(marks.count(), 1);
    settingsUi.diameterEdit->setText(QStringLiteral("abc"));
    listed.clear();
    marks.clear();
    click(ui.startButton);
    QVERIFY(openErrorBox());
    closeErrorBoxes();
    QCOMPARE(listed.count(), 0);
    tick();
    QCOMPARE(marks.count(), 0);
  }

  void refusedStartChangesNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString where = QStringLiteral(" v nastaveniach (tlačidlo „Nastavenia“) musí obsahovať ");
    const QString notANumber = "Pole „Priemer [mm]“" + where +
                               "číslo zapísané s desatinnou bodkou, napríklad 3.5.";
    const QString outside = "Pole „Priemer [mm]“" + where +
                            "priemer guľôčky aspoň 0.01 mm, menší ako priemer trubice (150 mm).";
    QTest::addRow("comma in diameter") << "diameterEdit" << "3,5" << notANumber;
    QTest::addRow("letters in diameter") << "diameterEdit" << "abc" << notANumber;
    QTest::addRow("empty diameter") << "diameterEdit" << "" << notANumber;
    QTest::addRow("diameter 0") << "diameterEdit" << "0" << outside;
    QTest::addRow("diameter 200") << "diameterEdit" << "200" << outside;
    QTest::addRow("ball wider than tube") << "diameterEdit" << "150" << outside;
    QTest::addRow("liquid 19 typed")
        << "liquidSpin" << "19" << "Pole „Možnosti dyn. viskozity“" + where + "celé číslo od 1 do 18.";
    QTest::addRow("tube 0 typed")
        << "tubeSpin" << "0" << "Pole „Priemer trubice [cm]“" + where + "celé číslo väčšie ako 0.";
    QTest::addRow("ball density 0 typed")
        << "ballDensitySpin" << "0" << "Pole „Hustota telesa [kg/m3]“" + where + "celé číslo väčšie ako 0.";
  }

  void refusedStartChangesNothing() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, message);

    click(ui.startButton);
    for (int i = 0; i < 50; ++i) tick();
    click(ui.stopwatchButton);
    const QString memo = ui.measurementList->toPlainText();
    const QPoint ball = ui.ball->pos();
    const QString reading = ui.stopwatchReading->text();
    const int timerId = ui.fallTimer->timerId();

    QWidget* target = settingsDialog->findChild<QWidget*>(control);
    QVERIFY(target);
    if (auto* edit = qobject_cast<QLineEdit*>(target))
      edit->setText(text);
    else
      setSpinText(target, text);
    clock.ms += 300;
    click(ui.startButton);

    QMessageBox* box = openErrorBox();
    QVERIFY(box);
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->windowTitle(), QStringLiteral("Chyba"));
    QCOMPARE(box->text(), message);
    QVERIFY(box->isModal());

    QCOMPARE(ui.measurementList->toPlainText(), memo);
    QCOMPARE(ui.ball->pos(), ball);
    QCOMPARE(ui.stopwatchReading->text(), reading);
    QVERIFY(ui.fallTimer->isActive());
    QCOMPARE(ui.fallTimer->timerId(), timerId);

    // The run goes on as before, timed from its own Start, and the
    // stopwatch's second press ends the interval its first press began.
    tick();
    QCOMPARE_GT(ui.ball->y(), ball.y());
    QCOMPARE(ui.ball->pos(), ballAfter(5'400));
    closeErrorBoxes();
    click(ui.stopwatchButton);
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("0.40"));
  }

  // The diameter's upper bound in the message is the tube the dialog holds.
  void refusedBallWiderThanANarrowerTube() {
    setSpinText(settingsUi.tubeSpin, QStringLiteral("10"));
    settingsUi.diameterEdit->setText(QStringLiteral("100"));
    click(ui.startButton);
    QMessageBox* box = openErrorBox();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Pole „Priemer [mm]“ v nastaveniach (tlačidlo „Nastavenia“) musí "
                                         "obsahovať priemer guľôčky aspoň 0.01 mm, menší ako priemer "
                                         "trubice (100 mm)."));
    QCOMPARE(listLines(*mainWindow), QStringList{"Memo1"});
  }

  // A message names the field as its label in the dialog reads and the
  // dialog's button as its caption reads, so a caption changed in a form
  // changes the message with it.
  void refusalNamesFieldAndButtonByTheirCaptions() {
    findControl<QLabel>(settingsDialog, "liquidLabel")->setText(QStringLiteral("Kvapalina: "));
    ui.settingsButton->setText(QStringLiteral("&Voľby"));
    setSpinText(settingsUi.liquidSpin, QStringLiteral("19"));
    click(ui.startButton);
    QMessageBox* box = openErrorBox();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Pole „Kvapalina“ v nastaveniach (tlačidlo „Voľby“) musí "
                                         "obsahovať celé číslo od 1 do 18."));
  }

  void runAcrossMidnightGoesOn() {
    clock.ms = 86'400'000 - 10'000;  // 23:59:50
    click(ui.startButton);
    click(ui.stopwatchButton);
    for (int i = 0; i < 150; ++i) tick();  // to 00:00:05
    QCOMPARE(clock.ms, 86'400'000 + 5'000);
    clock.ms -= 86'400'000;
    tick(0);
    QVERIFY(ui.fallTimer->isActive());
    // Where the ball belongs 15 s after this Start.
    QCOMPARE(ui.ball->pos(), ballAfter(15'000));
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("15.00"));
  }

  void ballRisingAboveWindowIsClipped() {
    setSpinText(settingsUi.liquidDensitySpin, QStringLiteral("3000"));  // liquid heavier than the ball
    click(ui.startButton);
    // Rising, the ball disappears at the inside of the tube's top (y = 34):
    // nothing of it shows over the tube's top or the title above it.
    const int tubeInside = ui.tubeFrame->y() + ui.tubeFrame->frameWidth();
    const QRect aboveTube(BallColumn - 5, 0, 20, tubeInside);  // the ball's column, title included
    const QImage before = mainWindow->grab().toImage().copy(aboveTube);
    bool sawPartlyHidden = false;
    while (ui.ball->y() > tubeInside - 12) {
      tick(20);
      const QImage image = mainWindow->grab().toImage();
      const int top = ui.ball->y();
      QVERIFY2(image.copy(aboveTube) == before, qPrintable(QStringLiteral("ball top %1").arg(top)));
      if (top < tubeInside && top + 10 >= tubeInside + 4) {  // 4 rows or more inside
        sawPartlyHidden = true;
        bool shows = false;  // the part still in the tube
        for (int y = tubeInside; y < top + 10; ++y)
          for (int x = BallColumn; x < BallColumn + 10; ++x) shows = shows || isBlack(image, x, y);
        QVERIFY2(shows, qPrintable(QStringLiteral("ball top %1").arg(top)));
      }
    }
    QVERIFY(sawPartlyHidden);
    for (int i = 0; i < 600; ++i) tick();
    QCOMPARE_LT(ui.ball->y(), -10);
    QVERIFY(ui.fallTimer->isActive());
    tick(12 * 3'600'000);  // half a day later it is still rising, harmlessly
    QCOMPARE_LT(ui.ball->y(), -10);
    QCOMPARE(ui.tubeFrame->pos(), QPoint(120, 32));
  }
};

int main(int argc, char* argv[]) { return runInApplication<MainRunTest>(argc, argv); }

#include "mainwindow_run_test.moc"
