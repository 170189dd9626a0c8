// The main window and the whole run, driven with a clock the test sets.

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "Application.h"
#include "Data.h"
#include "Fonts.h"
#include "Main.h"
#include "SystemClock.h"

namespace {

constexpr std::int32_t kTenOClock = 10 * 3'600'000;

class FakeClock final : public ClockSource {
public:
  std::int32_t ms = kTenOClock;
  bool fail = false;
  kalvor::ClockTime Now() const override {
    if (fail) throw std::runtime_error("Hodiny sa nedajú prečítať.");
    return kalvor::ClockTimeFromMs(ms);
  }
};

QStringList MemoLines(const TForm1& form) {
  return form.Memo1->toPlainText().split(QLatin1Char('\n'));
}

QMessageBox* OpenErrorBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

void CloseErrorBoxes() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types a text into a spin box's edit line, as a user would leave it.
void SetSpinText(QWidget* spin, const QString& text) {
  auto* edit = spin->findChild<QLineEdit*>();
  QVERIFY(edit);
  edit->setText(text);
}

bool IsBlack(const QImage& image, int x, int y) {
  return image.pixelColor(x, y) == QColor(Qt::black);
}

// What the window shows now. Unlike QWidget::grab(), which paints the whole
// window afresh, this keeps whatever an incomplete repaint left standing.
QImage OnScreen(QWidget* window) {
  return window->screen()->grabWindow(window->winId()).toImage();
}

class Thrower : public QObject {
public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("Pokazená udalosť");
    return QObject::event(e);
  }
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

private:
  FakeClock clock;
  TForm1* form1 = nullptr;
  TForm2* form2 = nullptr;

  void Tick(std::int32_t advanceMs = 100) {
    clock.ms += advanceMs;
    form1->Timer1Timer();
  }

private slots:
  void init() {
    QLocale::setDefault(QLocale::c());
    clock = FakeClock{};
    form1 = new TForm1;
    form2 = new TForm2(form1);
    form1->SetSettings(form2);
    form1->SetClock(&clock);
    form1->show();
    QVERIFY(QTest::qWaitForWindowActive(form1));
    QTRY_COMPARE(QGuiApplication::focusWindow(), form1->windowHandle());
  }

  void cleanup() {
    CloseErrorBoxes();
    delete form1;
    form1 = nullptr;
    form2 = nullptr;
  }

  void launchState() {
    QCOMPARE(form1->windowTitle(), QStringLiteral("Kalvor"));
    QCOMPARE(form1->pos(), QPoint(208, 120));
    QCOMPARE(form1->Shape3->pos(), QPoint(170, 44));
    QCOMPARE(form1->Label2->text(), QStringLiteral("0.00"));
    QCOMPARE(form1->Memo1->toPlainText(), QStringLiteral("Memo1"));
    QVERIFY(!form1->Timer1->isActive());
    QCOMPARE(form1->Timer1->interval(), 100);
    QCOMPARE(QApplication::focusWidget(), form1->Button2);
    QVERIFY(!form2->isVisible());
    // Activation at launch draws the marks at the dialog's distance.
    QCOMPARE(form1->MarkDistance(), 40);
    // Fixed size, and the ball stopped at the end line is still inside.
    QCOMPARE(form1->minimumSize(), form1->maximumSize());
    QVERIFY(form1->height() >= 542 + 10);
    QVERIFY(!(form1->windowFlags() & Qt::WindowMaximizeButtonHint));
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");

    const QString courier = QStringLiteral("Courier New");
    const QString sans = QStringLiteral("MS Sans Serif");
    QTest::newRow("title") << "Label1" << QRect(48, 0, 144, 31) << "Viskozita" << courier << 27;
    QTest::newRow("tube") << "Bevel1" << QRect(120, 32, 120, 497) << "" << sans << 11;
    QTest::newRow("ball") << "Shape3" << QRect(170, 44, 10, 10) << "" << sans << 11;
    QTest::newRow("Start") << "Button1" << QRect(12, 40, 75, 25) << "&Start" << sans << 11;
    QTest::newRow("Start/Stop") << "Button3" << QRect(12, 80, 73, 25) << "Start/Stop" << sans << 11;
    QTest::newRow("list") << "Memo1" << QRect(12, 136, 97, 97) << "Memo1" << sans << 11;
    QTest::newRow("stopwatch") << "Label2" << QRect(10, 272, 63, 37) << "0.00" << sans << 32;
    QTest::newRow("seconds") << "Label3" << QRect(96, 272, 16, 37) << "s" << sans << 32;
    QTest::newRow("Settings") << "Button2" << QRect(12, 360, 75, 25) << "&Nastavenia" << sans << 11;
    QTest::newRow("credit, first line")
        << "Label4" << QRect(0, 432, 53, 13) << "Lab. fyziky" << sans << 11;
    QTest::newRow("credit, second line")
        << "Label5" << QRect(0, 448, 58, 13) << "Kalvor 2026" << sans << 11;
  }
  void controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);

    QWidget* control = form1->findChild<QWidget*>(name);
    QVERIFY(control);
    control->ensurePolished();
    QCOMPARE(control->font().family(), family);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // A label is as wide as its text: it keeps its place and shows all of it.
      QCOMPARE(label->pos(), geometry.topLeft());
      QCOMPARE(label->text(), caption);
      const int textWidth = QFontMetrics(label->font()).horizontalAdvance(caption);
      QVERIFY2(textWidth <= label->width(),
               qPrintable(QStringLiteral("%1 > %2").arg(textWidth).arg(label->width())));
    } else {
      QCOMPARE(control->geometry(), geometry);
      if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), caption);
      else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        QCOMPARE(memo->toPlainText(), caption);
      else
        QVERIFY(caption.isEmpty());
    }
  }

  void tabOrder() {
    QCOMPARE(QApplication::focusWidget(), form1->Button2);
    const QList<QWidget*> order = {form1->Button1, form1->Memo1, form1->Button3, form1->Button2};
    for (QWidget* expected : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), expected);
    }
  }

  void enterOrSpaceOpensSettings_data() {
    QTest::addColumn<int>("key");
    QTest::addRow("enter") << int(Qt::Key_Return);
    QTest::addRow("space") << int(Qt::Key_Space);
  }
  void enterOrSpaceOpensSettings() {
    QFETCH(int, key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_VERIFY(form2->isVisible());
  }

  void altAcceleratorsPressButtons() {
    // An accelerator presses its button visibly and clicks a moment later.
    QTest::keyClick(form1->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(MemoLines(*form1), (QStringList{"Memo1", "2.8 mm"}));
    QTest::keyClick(form1->windowHandle(), Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(form2->isVisible());
  }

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

  void distanceChangedDuringRunMovesLowerMark() {
    form1->Button1Click();
    QImage image = form1->grab().toImage();
    QVERIFY(IsBlack(image, 130, 110));
    QVERIFY(IsBlack(image, 130, 350));

    QTRY_VERIFY(IsBlack(OnScreen(form1), 130, 350));

    form2->SpinEdit1->setProperty("Value", 50);
    Tick();
    // The repaint that draws the new mark also paints over the old one.
    QTRY_VERIFY(IsBlack(OnScreen(form1), 130, 410));
    QVERIFY(!IsBlack(OnScreen(form1), 130, 350));
    image = form1->grab().toImage();
    QCOMPARE(form1->MarkDistance(), 50);
    QVERIFY(IsBlack(image, 130, 110));
    QVERIFY(IsBlack(image, 130, 410));
    QVERIFY(IsBlack(image, 237, 410));  // the tube's right wall covers 238 and 239
    QVERIFY(!IsBlack(image, 130, 350));
    QVERIFY(!IsBlack(image, 240, 410));
  }

  void marksSurviveRepaint() {
    form1->Button1Click();
    form1->repaint();
    const QImage image = form1->grab().toImage();
    QVERIFY(IsBlack(image, 200, 110));
    QVERIFY(IsBlack(image, 200, 350));
  }

  void refusedStartChangesNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fieldWord");
    QTest::addRow("comma in diameter") << "Edit1" << "3,5" << "Priemer";
    QTest::addRow("empty diameter") << "Edit1" << "" << "Priemer";
    QTest::addRow("ball wider than tube") << "Edit1" << "150" << "Priemer";
    QTest::addRow("liquid option 19 typed") << "SpinEdit4" << "19" << "viskozity";
    QTest::addRow("tube 0 typed") << "SpinEdit5" << "0" << "trubice";
    QTest::addRow("ball density 0 typed") << "SpinEdit2" << "0" << "telesa";
  }
  void refusedStartChangesNothing() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, fieldWord);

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
    QVERIFY2(box->text().contains(fieldWord), qPrintable(box->text()));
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
    for (int i = 0; i < 600; ++i) Tick();
    QVERIFY(form1->Shape3->y() < -10);
    QVERIFY(form1->Timer1->isActive());
    Tick(12 * 3'600'000);  // half a day later it is still rising, harmlessly
    QVERIFY(form1->Shape3->y() < -10);
    QCOMPARE(form1->Bevel1->pos(), QPoint(120, 32));
  }

  void failingHandlerShowsErrorAndProgramGoesOn() {
    form1->Button1Click();
    clock.fail = true;
    QTest::mouseClick(form1->Button3, Qt::LeftButton);
    QMessageBox* box = OpenErrorBox();
    QVERIFY(box);
    QVERIFY(box->text().contains(QStringLiteral("Hodiny")));
    // The failing timer stays on, and repeated failures do not pile up boxes.
    QTest::qWait(350);
    QVERIFY(form1->Timer1->isActive());
    int boxes = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(w) && w->isVisible()) ++boxes;
    QCOMPARE(boxes, 1);

    CloseErrorBoxes();
    clock.fail = false;
    Tick();
    QVERIFY(form1->Shape3->y() >= 40);
    QVERIFY(!OpenErrorBox());
  }

  void errorInAnyEventIsCaught() {
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_VERIFY(OpenErrorBox());
    QVERIFY(OpenErrorBox()->text().contains(QStringLiteral("Pokazená")));
  }

  void activationFromSettingsRedrawsMarks() {
    form1->Button2Click();
    QTRY_COMPARE(QGuiApplication::focusWindow(), form2->windowHandle());
    form2->SpinEdit1->setProperty("Value", 60);
    QCOMPARE(form1->MarkDistance(), 40);
    form2->Button1Click();
    form1->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), form1->windowHandle());
    QCOMPARE(form1->MarkDistance(), 60);
  }

  void activationFromAnotherWindowDoesNotRedraw() {
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), other.windowHandle());
    form2->SpinEdit1->setProperty("Value", 60);
    form1->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), form1->windowHandle());
    QCOMPARE(form1->MarkDistance(), 40);
  }

  void closingMainWindowEndsProgramWhileSettingsOpen() {
    form1->Button2Click();
    QTRY_COMPARE(QGuiApplication::focusWindow(), form2->windowHandle());
    QTimer::singleShot(0, form1, [this] { form1->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // not ended: fail
    QCOMPARE(QApplication::exec(), 0);
  }

  void controlsWithoutCaptionHaveAccessibleNames() {
    const QList<QWidget*> controls{form1->Bevel1, form1->Shape3, form1->Memo1, form1->Label2,
                                   form2->SpinEdit1, form2->SpinEdit2, form2->SpinEdit3,
                                   form2->SpinEdit4, form2->SpinEdit5, form2->Edit1};
    for (QWidget* w : controls)
      QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
  }
};

int main(int argc, char* argv[]) {
  Application application(argc, argv);
  InstallFontSubstitutes();
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_test.moc"
