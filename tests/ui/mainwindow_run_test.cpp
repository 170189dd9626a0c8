// A run: Start, the timer moving the ball on the clock, the stopwatch, the
// list of actual diameters, and a Start the settings refuse.

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTimer>

#include "MainWindowFixture.h"

class MainRunTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void defaultRun() {
    form1->Button1Click();
    QCOMPARE(form1->Shape3->pos(), QPoint(170, 40));
    QCOMPARE(MemoLines(*form1), (QStringList{"Memo1", "2.8 mm"}));
    QVERIFY(form1->Timer1->isActive());

    int upperAt = -1, lowerAt = -1, endAt = -1;
    for (int elapsed = 100; elapsed <= 40'000 && form1->Timer1->isActive(); elapsed += 100) {
      Tick();
      const int top = form1->Shape3->y();
      if (upperAt < 0 && top >= 110) upperAt = elapsed;
      if (lowerAt < 0 && top >= 350) lowerAt = elapsed;
      if (!form1->Timer1->isActive()) endAt = elapsed;
    }
    QVERIFY2(upperAt >= 4000 && upperAt <= 4300, qPrintable(QString::number(upperAt)));
    QVERIFY2(lowerAt >= 18100 && lowerAt <= 18500, qPrintable(QString::number(lowerAt)));
    QVERIFY2(endAt >= 29400 && endAt <= 29800, qPrintable(QString::number(endAt)));
    QVERIFY(form1->Shape3->y() >= 540 && form1->Shape3->y() <= 542);
    QCOMPARE(form1->Shape3->x(), 170);
  }

  void firstFiveStarts() {
    for (int i = 0; i < 5; ++i) form1->Button1Click();
    QCOMPARE(MemoLines(*form1),
             (QStringList{"Memo1", "2.8 mm", "2.84 mm", "4.01 mm", "3.08 mm", "3.18 mm"}));
  }

  void listUsesLocaleSeparatorStopwatchAPoint() {
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    form1->Button1Click();
    form1->Button1Click();
    QCOMPARE(MemoLines(*form1), (QStringList{"Memo1", "2,8 mm", "2,84 mm"}));
    form1->Button3Click();
    clock.ms += 1225;
    form1->Button3Click();
    QCOMPARE(form1->Label2->text(), QStringLiteral("1.23"));
  }

  void startDuringRunBeginsAgain() {
    form1->Button1Click();
    for (int i = 0; i < 100; ++i) Tick();
    QVERIFY(form1->Shape3->y() > 200);
    const int timerId = form1->Timer1->timerId();
    // Part of a period goes by on the real timer.
    QTRY_VERIFY(form1->Timer1->remainingTime() < 80);
    const int remaining = form1->Timer1->remainingTime();

    form1->Button1Click();
    QVERIFY2(form1->Timer1->remainingTime() <= remaining,
             qPrintable(QStringLiteral("%1 ms left before Start, %2 after")
                            .arg(remaining)
                            .arg(form1->Timer1->remainingTime())));
    QCOMPARE(form1->Shape3->pos(), QPoint(170, 40));
    QCOMPARE(MemoLines(*form1).size(), 3);
    QCOMPARE(form1->StartTime(), kalvor::ClockTimeFromMs(clock.ms));
    // The running timer keeps its period: it was not restarted.
    QVERIFY(form1->Timer1->isActive());
    QCOMPARE(form1->Timer1->timerId(), timerId);
    Tick();
    QVERIFY(form1->Shape3->y() < 50);
  }

  void stopwatchDisplay() {
    form1->Button1Click();
    QCOMPARE(form1->Label2->text(), QStringLiteral("0.00"));
    Tick(4100);
    form1->Button3Click();  // the ball passes the upper mark
    QCOMPARE(form1->Label2->text(), QStringLiteral("0.00"));
    Tick(1234);
    QCOMPARE(form1->Label2->text(), QStringLiteral("1.23"));
    clock.ms += 14200 - 1234;
    form1->Button3Click();  // and the lower one
    QCOMPARE(form1->Label2->text(), QStringLiteral("14.20"));
    Tick();
    QCOMPARE(form1->Label2->text(), QStringLiteral("14.20"));
    clock.ms += 700;
    form1->Button3Click();  // later presses change nothing
    QCOMPARE(form1->Label2->text(), QStringLiteral("14.20"));
    QCOMPARE(form1->Watch().PressTimes[2], 14200);

    // A new Start keeps the last interval until its first tick.
    form1->Button1Click();
    QCOMPARE(form1->Label2->text(), QStringLiteral("14.20"));
    Tick();
    QCOMPARE(form1->Label2->text(), QStringLiteral("0.00"));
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
    QTest::addRow("comma in diameter") << "Edit1" << "3,5" << notANumber;
    QTest::addRow("letters in diameter") << "Edit1" << "abc" << notANumber;
    QTest::addRow("empty diameter") << "Edit1" << "" << notANumber;
    QTest::addRow("diameter 0") << "Edit1" << "0" << outside;
    QTest::addRow("diameter 200") << "Edit1" << "200" << outside;
    QTest::addRow("ball wider than tube") << "Edit1" << "150" << outside;
    QTest::addRow("liquid option 19 typed")
        << "SpinEdit4" << "19" << "Pole „Možnosti dyn. viskozity“" + where + "celé číslo od 1 do 18.";
    QTest::addRow("tube 0 typed")
        << "SpinEdit5" << "0" << "Pole „Priemer trubice [cm]“" + where + "celé číslo väčšie ako 0.";
    QTest::addRow("ball density 0 typed")
        << "SpinEdit2" << "0" << "Pole „Hustota telesa [kg/m3]“" + where + "celé číslo väčšie ako 0.";
  }

  void refusedStartChangesNothing() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, message);

    form1->Button1Click();
    for (int i = 0; i < 50; ++i) Tick();
    form1->Button3Click();
    const auto startTime = form1->StartTime();
    const QString memo = form1->Memo1->toPlainText();
    const QPoint ball = form1->Shape3->pos();
    const auto fall = form1->Fall();
    const auto watch = form1->Watch();
    const int timerId = form1->Timer1->timerId();

    QWidget* target = form2->findChild<QWidget*>(control);
    QVERIFY(target);
    if (auto* edit = qobject_cast<QLineEdit*>(target))
      edit->setText(text);
    else
      SetSpinText(target, text);
    clock.ms += 300;
    form1->Button1Click();

    QMessageBox* box = OpenErrorBox();
    QVERIFY(box);
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->windowTitle(), QStringLiteral("Chyba"));
    QCOMPARE(box->text(), message);
    QVERIFY(box->isModal());

    QCOMPARE(form1->StartTime(), startTime);
    QCOMPARE(form1->Memo1->toPlainText(), memo);
    QCOMPARE(form1->Shape3->pos(), ball);
    QCOMPARE(form1->Fall().Radius, fall.Radius);
    QCOMPARE(form1->Fall().Viscosity, fall.Viscosity);
    QCOMPARE(form1->Fall().BallY, fall.BallY);
    QCOMPARE(form1->Watch().PressCount, watch.PressCount);
    QVERIFY(form1->Timer1->isActive());
    QCOMPARE(form1->Timer1->timerId(), timerId);

    // The run goes on as before.
    Tick();
    QVERIFY(form1->Shape3->y() > ball.y());
  }

  void runAcrossMidnightGoesOn() {
    clock.ms = 86'400'000 - 10'000;  // 23:59:50
    form1->Button1Click();
    // Where the ball belongs 15 s after this Start.
    kalvor::FallState expected = form1->Fall();
    const kalvor::BallPlace reference = kalvor::FallAt(expected, 15'000);
    form1->Button3Click();
    for (int i = 0; i < 150; ++i) Tick();  // to 00:00:05
    QCOMPARE(clock.ms, 86'400'000 + 5'000);
    clock.ms -= 86'400'000;
    Tick(0);
    QVERIFY(form1->Timer1->isActive());
    QCOMPARE(form1->Shape3->pos(), QPoint(reference.Left, reference.Top));
    QCOMPARE(form1->Label2->text(), QStringLiteral("15.00"));
  }

  void ballRisingAboveWindowIsClipped() {
    SetSpinText(form2->SpinEdit3, QStringLiteral("3000"));  // liquid heavier than the ball
    form1->Button1Click();
    // Rising, the ball disappears at the inside of the tube's top (y = 34):
    // nothing of it shows over the tube's top or the title above it.
    const int tubeInside = form1->Bevel1->y() + form1->Bevel1->frameWidth();
    const QRect aboveTube(165, 0, 20, tubeInside);  // the ball's column, title included
    const QImage before = form1->grab().toImage().copy(aboveTube);
    bool sawPartlyHidden = false;
    while (form1->Shape3->y() > tubeInside - 12) {
      Tick(20);
      const QImage image = form1->grab().toImage();
      const int top = form1->Shape3->y();
      QVERIFY2(image.copy(aboveTube) == before, qPrintable(QStringLiteral("ball top %1").arg(top)));
      if (top < tubeInside && top + 10 >= tubeInside + 4) {  // 4 rows or more inside
        sawPartlyHidden = true;
        bool shows = false;  // the part still in the tube
        for (int y = tubeInside; y < top + 10; ++y)
          for (int x = 170; x < 180; ++x) shows = shows || IsBlack(image, x, y);
        QVERIFY2(shows, qPrintable(QStringLiteral("ball top %1").arg(top)));
      }
    }
    QVERIFY(sawPartlyHidden);
    for (int i = 0; i < 600; ++i) Tick();
    QVERIFY(form1->Shape3->y() < -10);
    QVERIFY(form1->Timer1->isActive());
    Tick(12 * 3'600'000);  // half a day later it is still rising, harmlessly
    QVERIFY(form1->Shape3->y() < -10);
    QCOMPARE(form1->Bevel1->pos(), QPoint(120, 32));
  }
};

int main(int argc, char* argv[]) { return RunInApplication<MainRunTest>(argc, argv); }

#include "mainwindow_run_test.moc"
