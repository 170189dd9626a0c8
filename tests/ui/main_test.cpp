// The main window and the whole run, driven with a clock the test sets.

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <stdexcept>
#include <utility>

#include "Application.h"
#include "Data.h"
#include "Fonts.h"
#include "Main.h"
#include "SystemClock.h"

namespace {

// Ten hours as milliseconds after midnight, 36,000,000, so a run of seconds or minutes stays far
// from the end of the day.
constexpr std::int32_t kTenOClock = 10 * 3'600'000;

// Time stands still until a test moves ms, so the same ticks give the same readings however slow
// the machine is. Nothing here wraps ms at midnight: a test that goes past 86,400,000 takes the
// day off itself. With fail set, each reading throws, which makes the handler that asked for the
// time fail.
class FakeClock final : public ClockSource {
public:
  std::int32_t ms = kTenOClock;
  bool fail = false;
  kalvor::ClockTime Now() const override {
    if (fail) throw std::runtime_error("Hodiny sa nedajú prečítať.");
    return kalvor::ClockTimeFromMs(ms);
  }
};

// The list starts with the line "Memo1", which stays, so after n accepted Starts there are n + 1
// lines.
QStringList MemoLines(const TForm1& form) {
  return form.Memo1->toPlainText().split(QLatin1Char('\n'));
}

// Looks at visible boxes only, since a closed box can still be among the top-level widgets. Null
// means that no error is showing.
QMessageBox* OpenErrorBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

void CloseErrorBoxes() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->close();
  // Delivers pending deletions at once instead of at the next return to the event loop, so a box
  // that is due to go does not outlive this call.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types a text into a spin box's edit line, as a user would leave it.
void SetSpinText(QWidget* spin, const QString& text) {
  auto* edit = spin->findChild<QLineEdit*>();
  // A failed QVERIFY returns from this helper only: the failure is recorded, but the calling test
  // runs on.
  QVERIFY(edit);
  edit->setText(text);
}

bool IsBlack(const QImage& image, int x, int y) {
  // Only pure black counts: a blended edge pixel does not, nor does a point outside the image,
  // whose colour is invalid. The tests use window coordinates as pixel coordinates, which holds at
  // a device pixel ratio of 1.
  return image.pixelColor(x, y) == QColor(Qt::black);
}

// What the window shows now. Unlike QWidget::grab(), which paints the whole
// window afresh, this keeps whatever an incomplete repaint left standing.
QImage OnScreen(QWidget* window) {
  return window->screen()->grabWindow(window->winId()).toImage();
}

// The accessibility events Qt hands to the screen reader, while a test watches.
QList<std::pair<QPointer<QObject>, QAccessible::Event>> accessibilityEvents;

// Keeps the object and the type rather than the event, which is not the handler's to keep. The
// QPointer turns null if the object is destroyed before the events are counted.
void RecordAccessibilityEvent(QAccessibleEvent* event) {
  accessibilityEvents.append({event->object(), event->type()});
}

QString AccessibleText(QWidget* widget, QAccessible::Text text) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  // A missing interface gives a text that no check expects, so the comparison fails with a
  // readable message instead of a null dereference.
  return iface ? iface->text(text) : QStringLiteral("(no interface)");
}

// Whether the whole line of the block is inside the list's visible part.
bool LineVisible(const QPlainTextEdit& edit, const QTextBlock& block) {
  // The cursor's rectangle is narrow but as tall as its line, and is given in the viewport's
  // coordinates, so it can be compared with the viewport directly. A line cut by the top or bottom
  // edge is not contained and counts as hidden.
  const QRect line = edit.cursorRect(QTextCursor(block));
  return edit.viewport()->rect().contains(line);
}

// Throws out of event() itself, with no button or timer involved. Other event types go to QObject
// as usual, so only a posted QEvent::User sets it off.
class Thrower : public QObject {
public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("Pokazená udalosť");
    return QObject::event(e);
  }
};

}  // namespace

// QtTest runs init() before and cleanup() after each test function, and for each data row, so no
// test sees the list, run or settings another one left. Private slots are the tests, and a slot
// ending in _data supplies the rows for its namesake. Most tests call the form's handlers
// directly, which needs no waiting; they send real events where focus, shortcuts or error handling
// are the point.
class MainWindowTest : public QObject {
  Q_OBJECT

private:
  // The form is given this member's address, so the clock has to outlive it. It does: cleanup()
  // deletes the form while the test object still stands, and init() assigns a fresh value in
  // place.
  FakeClock clock;
  TForm1* form1 = nullptr;
  TForm2* form2 = nullptr;

  // Moves the clock before calling the handler, so the handler sees the new time. Calling it
  // directly spares the wait for the real timer. Tick(0) handles the same moment again, which
  // runAcrossMidnightGoesOn needs after it has set the clock back a day. It is not a slot, so
  // QtTest does not take it for a test.
  void Tick(std::int32_t advanceMs = 100) {
    clock.ms += advanceMs;
    form1->Timer1Timer();
  }

private slots:
  void init() {
    // Gives every test a decimal point in the list, and undoes the Slovak default that
    // listUsesLocaleSeparatorStopwatchAPoint leaves behind.
    QLocale::setDefault(QLocale::c());
    clock = FakeClock{};
    form1 = new TForm1;
    form2 = new TForm2(form1);
    // The dialog and the clock are connected before show(), because showing and activating the
    // window already draws the marks at the dialog's distance.
    form1->SetSettings(form2);
    form1->SetClock(&clock);
    form1->show();
    // Tests that send keys or read the focus widget depend on the window being active, so none
    // begins until it is.
    QVERIFY(QTest::qWaitForWindowActive(form1));
    QTRY_COMPARE(QGuiApplication::focusWindow(), form1->windowHandle());
  }

  void cleanup() {
    CloseErrorBoxes();
    // form2 was created with form1 as its parent and goes with it; deleting it here as well would
    // free it twice. Both pointers are then cleared.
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
    // 542 is the lowest top row that defaultRun accepts at the end of a fall, and the ball is 10
    // high, so the window needs at least 552 rows.
    QVERIFY(form1->height() >= 542 + 10);
    QVERIFY(!(form1->windowFlags() & Qt::WindowMaximizeButtonHint));
  }

  // The names are object names, by which controls() finds each widget. For labels only the
  // position in the rectangle is compared, not its size. The tube and the ball have no caption, so
  // theirs is empty.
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
    // The final font is settled when a widget is polished, which may not have happened yet for one
    // just created.
    control->ensurePolished();
    // family() returns the name that was asked for, not the face that was found, so the check
    // holds on systems without these fonts.
    QCOMPARE(control->font().family(), family);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // A label is as wide as its text: it keeps its place and shows all of it.
      QCOMPARE(label->pos(), geometry.topLeft());
      QCOMPARE(label->text(), caption);
      // Measured with the font in use, which may be a substitute with wider letters; a label too
      // narrow for it would cut its text off.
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
    // The full circle from the button focused at launch back to itself. A plain text edit takes
    // Tab as a character by default, so the step from Memo1 to Button3 also shows that Tab leaves
    // the list.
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
    // No focus is set first: the key goes to whatever has it at launch, which launchState()
    // expects to be Button2.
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

  // Follows a whole fall at the default settings. The ball starts at row 40 and passes 110 after
  // about 4.1 s and 350 after about 18.3 s: 240 rows in some 14 s, or 17 rows a second. The
  // remaining 190 or so to the end line take another 11 s, which agrees with an end near 29.6 s.
  void defaultRun() {
    form1->Button1Click();
    QCOMPARE(form1->Shape3->pos(), QPoint(170, 40));
    QCOMPARE(MemoLines(*form1), (QStringList{"Memo1", "2.8 mm"}));
    QVERIFY(form1->Timer1->isActive());

    // A moment that never comes stays at -1 and fails its range check below. The times are those
    // of the first tick at or past a row, so they are up to 100 ms late.
    int upperAt = -1, lowerAt = -1, endAt = -1;
    // At most 400 ticks, 40 s of fall, so a run that fails to stop ends the loop instead of
    // hanging the test.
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
    // The diameters vary from Start to Start, but in a fixed order that begins anew with each
    // form: other tests expect 2.8 mm and then 2.84 mm on forms of their own. A change to how they
    // are drawn shows up here first.
    QCOMPARE(MemoLines(*form1),
             (QStringList{"Memo1", "2.8 mm", "2.84 mm", "4.01 mm", "3.08 mm", "3.18 mm"}));
  }

  void listUsesLocaleSeparatorStopwatchAPoint() {
    // Set after init() has built the form, so the list has to look up the default locale at Start
    // and not remember the one it was created under.
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    form1->Button1Click();
    form1->Button1Click();
    QCOMPARE(MemoLines(*form1), (QStringList{"Memo1", "2,8 mm", "2,84 mm"}));
    form1->Button3Click();
    // A tie between two hundredths: 1.225 s must show as 1.23, so halves are rounded up and not
    // cut to 1.22.
    clock.ms += 1225;
    form1->Button3Click();
    QCOMPARE(form1->Label2->text(), QStringLiteral("1.23"));
  }

  // A second Start resets the fall but leaves the timer alone. Two signs would give a restart
  // away: a new timer id, and a remaining time that jumps back towards the full 100 ms.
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
    // One tick after the new Start the ball is just below row 40; had the old fall gone on, it
    // would be past row 200.
    QVERIFY(form1->Shape3->y() < 50);
  }

  // The first press starts the measurement, the second fixes it, and later ones leave it as it is.
  // Between the first two, each tick refreshes the display.
  void stopwatchDisplay() {
    form1->Button1Click();
    QCOMPARE(form1->Label2->text(), QStringLiteral("0.00"));
    Tick(4100);
    form1->Button3Click();  // the ball passes the upper mark
    QCOMPARE(form1->Label2->text(), QStringLiteral("0.00"));
    Tick(1234);
    QCOMPARE(form1->Label2->text(), QStringLiteral("1.23"));
    // Brings the time since the first press to 14,200 ms without a tick, so the new reading can
    // only come from the press itself.
    clock.ms += 14200 - 1234;
    form1->Button3Click();  // and the lower one
    QCOMPARE(form1->Label2->text(), QStringLiteral("14.20"));
    Tick();
    QCOMPARE(form1->Label2->text(), QStringLiteral("14.20"));
    clock.ms += 700;
    form1->Button3Click();  // later presses change nothing
    QCOMPARE(form1->Label2->text(), QStringLiteral("14.20"));
    // Index 2 holds the second press, counted from the first press and not from Start, which was
    // 4,100 ms earlier. The third press, at 14,200 + 100 + 700 = 15,000 ms, has not replaced it.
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
    // The upper mark is at row 110 and the lower one 6 rows further down per unit of distance: 110
    // + 6 * 40 = 350, and 110 + 6 * 50 = 410 after the change. Column 130 is inside the tube and
    // clear of the ball, which covers columns 170 to 179.
    QVERIFY(IsBlack(image, 130, 110));
    QVERIFY(IsBlack(image, 130, 350));

    // The old mark must have reached the screen first. Otherwise the later check that it is gone
    // could pass simply because it had never been shown.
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
    // repaint() paints at once, without waiting for the event loop. Column 200 is to the right of
    // the ball, so the black found there belongs to the marks.
    form1->repaint();
    const QImage image = form1->grab().toImage();
    QVERIFY(IsBlack(image, 200, 110));
    QVERIFY(IsBlack(image, 200, 350));
  }

  void refusedStartChangesNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The part the messages share: each names the field by its caption, then says where it is and
    // what it must contain.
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
    // The boundary case: 150 mm is exactly the tube's diameter, and the ball has to be smaller, so
    // equal is refused too.
    QTest::addRow("ball wider than tube") << "Edit1" << "150" << outside;
    QTest::addRow("liquid option 19 typed")
        << "SpinEdit4" << "19" << "Pole „Možnosti dyn. viskozity“" + where + "celé číslo od 1 do 18.";
    QTest::addRow("tube 0 typed")
        << "SpinEdit5" << "0" << "Pole „Priemer trubice [cm]“" + where + "celé číslo väčšie ako 0.";
    QTest::addRow("ball density 0 typed")
        << "SpinEdit2" << "0" << "Pole „Hustota telesa [kg/m3]“" + where + "celé číslo väčšie ako 0.";
  }
  // A refused Start must leave a run in progress untouched. The test brings a run to 5 s with one
  // stopwatch press, notes its state, tries to start with a bad setting, and compares everything
  // afterwards.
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
    // const auto makes copies, so these keep the state from before the refused Start whatever the
    // form does to its own.
    const auto fall = form1->Fall();
    const auto watch = form1->Watch();
    const int timerId = form1->Timer1->timerId();

    QWidget* target = form2->findChild<QWidget*>(control);
    QVERIFY(target);
    // The diameter is a plain line edit; the other fields are spin boxes, whose text sits in a
    // line edit inside them.
    if (auto* edit = qobject_cast<QLineEdit*>(target))
      edit->setText(text);
    else
      SetSpinText(target, text);
    // Moves the clock on, so a start time wrongly taken anew would differ from the one noted
    // above.
    clock.ms += 300;
    form1->Button1Click();

    // Read without waiting: the box is open when the handler returns, and although it is modal the
    // handler does not wait for an answer.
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
    // 300 ms plus this tick's 100 ms have passed since the position was noted, about 7 rows at the
    // default speed.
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
    // Turns the clock back to 5,000 ms, as a real one does at midnight. The time since Start is
    // now 5,000 - 86,390,000 = -86,385,000 ms; with a day added it is 15,000 again, which both the
    // ball and the stopwatch must show.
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
    // Taken while the ball is still at row 40, below this strip, so it shows the title and the
    // tube's top alone. Any trace of the ball above the edge makes a later image differ.
    const QImage before = form1->grab().toImage().copy(aboveTube);
    bool sawPartlyHidden = false;
    // Small 20 ms steps keep the ball from jumping past the edge. At 12 rows above it the ball, 10
    // high, is wholly hidden.
    while (form1->Shape3->y() > tubeInside - 12) {
      Tick(20);
      const QImage image = form1->grab().toImage();
      const int top = form1->Shape3->y();
      QVERIFY2(image.copy(aboveTube) == before, qPrintable(QStringLiteral("ball top %1").arg(top)));
      // With the edge at row 34 this takes in tops from 28 to 33. At top 30, rows 34 to 39 are
      // still in the tube, and black must be found there.
      if (top < tubeInside && top + 10 >= tubeInside + 4) {  // 4 rows or more inside
        sawPartlyHidden = true;
        bool shows = false;  // the part still in the tube
        for (int y = tubeInside; y < top + 10; ++y)
          for (int x = 170; x < 180; ++x) shows = shows || IsBlack(image, x, y);
        QVERIFY2(shows, qPrintable(QStringLiteral("ball top %1").arg(top)));
      }
    }
    // Without this, a ball that skipped the edge would pass with the check of its visible part
    // never made.
    QVERIFY(sawPartlyHidden);
    for (int i = 0; i < 600; ++i) Tick();
    QVERIFY(form1->Shape3->y() < -10);
    // After another minute the ball is out of the window altogether, yet the run is not over:
    // leaving at the top does not stop the timer as the end line does.
    QVERIFY(form1->Timer1->isActive());
    Tick(12 * 3'600'000);  // half a day later it is still rising, harmlessly
    QVERIFY(form1->Shape3->y() < -10);
    QCOMPARE(form1->Bevel1->pos(), QPoint(120, 32));
  }

  void failingHandlerShowsErrorAndProgramGoesOn() {
    form1->Button1Click();
    clock.fail = true;
    // A real click, so the exception passes through Qt's event delivery, where the program catches
    // it. Calling Button3Click() here would throw straight into the test.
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
    // The event queue takes ownership of the event. It is delivered once the wait below runs the
    // event loop, while thrower still exists.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_VERIFY(OpenErrorBox());
    QVERIFY(OpenErrorBox()->text().contains(QStringLiteral("Pokazená")));
  }

  void activationFromSettingsRedrawsMarks() {
    form1->Button2Click();
    QTRY_COMPARE(QGuiApplication::focusWindow(), form2->windowHandle());
    form2->SpinEdit1->setProperty("Value", 60);
    // With no run started, no tick picks up the new distance, so the marks still stand at 40. Only
    // the return from the dialog may move them.
    QCOMPARE(form1->MarkDistance(), 40);
    form2->Button1Click();
    form1->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), form1->windowHandle());
    QCOMPARE(form1->MarkDistance(), 60);
  }

  void activationFromAnotherWindowDoesNotRedraw() {
    // A window that has nothing to do with the settings. Coming back from it must leave the marks
    // at 40 although the dialog already says 60, unlike the return in the test above.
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
    // Fires once exec() is running, so the close happens inside the event loop it has to end. Exit
    // code 0 means that the program ended by itself; the second timer would end it with 1.
    QTimer::singleShot(0, form1, [this] { form1->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // not ended: fail
    QCOMPARE(QApplication::exec(), 0);
  }

  void controlsWithoutCaptionHaveAccessibleNames() {
    const QList<QWidget*> controls{form1->Bevel1, form1->Shape3, form1->Memo1,
                                   form2->SpinEdit1, form2->SpinEdit2, form2->SpinEdit3,
                                   form2->SpinEdit4, form2->SpinEdit5, form2->Edit1};
    for (QWidget* w : controls)
      QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
  }

  // What a screen reader gets: windows with their captions, the stopwatch
  // display named by what it shows.
  void accessibleInterfaces_data() {
    // An empty control stands for the window itself. The display's name is its reading, while its
    // purpose is in the description. Start is expected without the & of its caption.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addRow("main window") << "main" << "" << int(QAccessible::Window) << "Kalvor" << "";
    QTest::addRow("settings dialog")
        << "settings" << "" << int(QAccessible::Dialog) << "Zadaj pociatocne hodnoty" << "";
    QTest::addRow("stopwatch display")
        << "main" << "Label2" << int(QAccessible::StaticText) << "0.00" << "Stopky";
    QTest::addRow("unit of the display")
        << "main" << "Label3" << int(QAccessible::StaticText) << "s" << "sekundy";
    QTest::addRow("Start") << "main" << "Button1" << int(QAccessible::Button) << "Start" << "";
    QTest::addRow("list")
        << "main" << "Memo1" << int(QAccessible::EditableText) << "Zoznam skutočných priemerov" << "";
  }
  void accessibleInterfaces() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // The two forms are different pointer types with no conversion between them, so one side is
    // cast to give the conditional a common type.
    QWidget* top = window == QLatin1String("main") ? static_cast<QWidget*>(form1) : form2;
    QWidget* widget = control.isEmpty() ? top : top->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
  }

  void stopwatchChangeAnnounced() {
    // Qt passes events on only while a screen reader listens; the test
    // stands in for one.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    // The list is shared by the whole program, so it is emptied before recording begins.
    accessibilityEvents.clear();
    const QAccessible::UpdateHandler previous =
        QAccessible::installUpdateHandler(&RecordAccessibilityEvent);
    // A failed check returns from the test early; the guard still puts back the previous handler
    // and turns accessibility off, so later tests are not recorded.
    const auto restore = qScopeGuard([&] {
      QAccessible::installUpdateHandler(previous);
      platform->setActive(false);
    });
    // Counts the stopwatch display's name changes only and skips objects destroyed since. Other
    // widgets may send events of their own during a Start.
    const auto nameChanges = [] {
      int count = 0;
      for (const auto& [object, type] : std::as_const(accessibilityEvents))
        if (type == QAccessible::NameChanged && object && object->objectName() == "Label2") ++count;
      return count;
    };

    form1->Button1Click();
    form1->Button3Click();  // upper mark: the display stays at 0.00, nothing to say
    QCOMPARE(nameChanges(), 0);
    // No tick follows, so the single name change has to come from the second press: 14,230 ms,
    // read out as 14.23.
    clock.ms += 14'230;
    form1->Button3Click();  // lower mark
    QCOMPARE(nameChanges(), 1);
    QCOMPARE(AccessibleText(form1->Label2, QAccessible::Name), QStringLiteral("14.23"));
    QCOMPARE(AccessibleText(form1->Label2, QAccessible::Description), QStringLiteral("Stopky"));
  }

  void marksDrawnWhenShownWithoutActivation() {
    // A second main window, shown where nothing activates it.
    TForm1 shown;
    // Belongs to its parent and is destroyed with it when shown goes out of scope.
    auto* settings = new TForm2(&shown);
    shown.SetSettings(settings);
    shown.setAttribute(Qt::WA_ShowWithoutActivating);
    shown.show();
    // Checked before and after the image is taken: the window never had the focus, so activation
    // cannot be what drew the marks.
    QVERIFY(QGuiApplication::focusWindow() != shown.windowHandle());
    const QImage image = shown.grab().toImage();
    QVERIFY(IsBlack(image, 130, 110));
    QVERIFY(IsBlack(image, 130, 350));
    QCOMPARE(shown.MarkDistance(), 40);
    QVERIFY(QGuiApplication::focusWindow() != shown.windowHandle());
  }

  void newestLineVisibleAfterScrollingUp() {
    // 13 lines with the first one, more than the list's height of 97 can hold, so there is
    // something to scroll.
    for (int i = 0; i < 12; ++i) form1->Button1Click();
    QScrollBar* bar = form1->Memo1->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QVERIFY(LineVisible(*form1->Memo1, form1->Memo1->document()->lastBlock()));

    // The student scrolls to the top with the wheel.
    QWidget* viewport = form1->Memo1->viewport();
    const QPointF centre = QRectF(viewport->rect()).center();
    for (int i = 0; i < 10; ++i) {
      // An angle of 120 is one notch of the wheel, and positive is upwards; ten notches are enough
      // to reach the top. The event goes to the viewport, where a scroll area receives its wheel
      // events.
      QWheelEvent wheel(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(viewport, &wheel);
    }
    QCOMPARE(bar->value(), 0);
    QVERIFY(!LineVisible(*form1->Memo1, form1->Memo1->document()->lastBlock()));

    form1->Button1Click();
    QCOMPARE(MemoLines(*form1).size(), 14);
    QCOMPARE(form1->Memo1->document()->lastBlock().text(), MemoLines(*form1).last());
    QVERIFY(LineVisible(*form1->Memo1, form1->Memo1->document()->lastBlock()));
  }

  // Undo in the list takes back what the student typed, never a measurement,
  // by the key and by the context menu alike.
  void undoTakesBackTypingNotMeasurements_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::addRow("Ctrl+Z") << false;
    QTest::addRow("context menu") << true;
  }
  void undoTakesBackTypingNotMeasurements() {
    QFETCH(bool, byMenu);
    QPlainTextEdit* memo = form1->Memo1;
    // Asks for one undo by either route. The menu route opens the list's own context menu and
    // triggers its Undo entry, which Qt names "edit-undo", so it tests the menu a student would
    // see.
    const auto undo = [memo, byMenu] {
      if (!byMenu) {
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        return;
      }
      QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10),
                                memo->mapToGlobal(QPoint(10, 10)));
      QApplication::sendEvent(memo, &request);
      // Cleared by Qt when the menu is destroyed, which is how the wait below can tell that it is
      // gone.
      QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      auto* action = menu->findChild<QAction*>(QStringLiteral("edit-undo"));
      QVERIFY(action);
      action->trigger();
      menu->close();
      QTRY_VERIFY(!menu);  // deleted once closed
    };
    memo->setFocus();
    form1->Button1Click();
    form1->Button1Click();
    const QString measured = memo->toPlainText();
    // Nothing has been typed yet, so there is nothing to take back, even though two lines were
    // just added.
    undo();
    QCOMPARE(memo->toPlainText(), measured);

    // A note after the lines can be undone; the lines stay.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, " ok");
    QCOMPARE(memo->toPlainText(), measured + " ok");
    undo();
    QCOMPARE(memo->toPlainText(), measured);
    // The note is already gone; one more undo must not reach the measurement before it.
    undo();
    QCOMPARE(memo->toPlainText(), measured);

    // A note, then two new measurements: undo takes back the note, and the
    // lines after it stay.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, " ok");
    form1->Button1Click();
    form1->Button1Click();
    const QStringList lines = MemoLines(*form1);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[2], QStringLiteral("2.84 mm ok"));
    // An ordinary undo stack would take back the newest change first, which here is a measurement.
    // Instead " ok" has to go from the middle of the text, with the two lines added after it
    // staying in place.
    undo();
    QCOMPARE(MemoLines(*form1),
             (QStringList{lines[0], lines[1], QStringLiteral("2.84 mm"), lines[3], lines[4]}));
    undo();
    QCOMPARE(MemoLines(*form1),
             (QStringList{lines[0], lines[1], QStringLiteral("2.84 mm"), lines[3], lines[4]}));
  }

  void iconAndDesktopEntry() {
    QVERIFY(!form1->windowIcon().isNull());
    // An icon object can exist without a usable picture, so one is actually rendered.
    QVERIFY(!form1->windowIcon().pixmap(32, 32).isNull());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("sk.kalvor.Kalvor"));
  }
};

int main(int argc, char* argv[]) {
  Application application(argc, argv);
  // Comes before any form is built, so the fonts the forms ask for already have their substitutes
  // when text is measured and drawn. The application object comes first, since no widget may exist
  // without it.
  InstallFontSubstitutes();
  MainWindowTest test;
  // Returns the number of failed tests, so the process exits with 0 only when none failed.
  return QTest::qExec(&test, argc, argv);
}

#include "main_test.moc"
