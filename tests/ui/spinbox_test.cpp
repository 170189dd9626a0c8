// The spin box: how its value reads, when it limits itself, its steps, its
// key filter and its focus behaviour; alone and inside the settings dialog.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <memory>
#include <optional>
#include <utility>

#include "Controls.h"
#include "RunInApplication.h"
#include "SettingsDialog.h"
#include "SpinBox.h"

namespace {

// A window with a line edit before and after one spin box (range 10 to 100,
// step 5, like the distance box), in this tab order.
struct Panel {
  // The window owns the three controls, which are created with it as parent, so the panel deletes
  // none of them itself. It has to be declared before them, because members are initialized in the
  // order of declaration and they need its address.
  QWidget window;
  QLineEdit* first = new QLineEdit(&window);
  SpinBox* spin = new SpinBox(&window);
  QLineEdit* last = new QLineEdit(&window);

  // No tab order is set explicitly. Qt chains children in the order they are created, so swapping
  // the declarations of first, spin and last would change where Tab and Backtab lead in the focus
  // tests.
  Panel() {
    first->setGeometry(10, 10, 80, 22);
    spin->setGeometry(10, 40, 57, 22);
    last->setGeometry(10, 70, 80, 22);
    // The range comes before the value because setValue() limits what it writes to the range in
    // force at that moment. The value 40 lies far enough from both ends for one step either way to
    // show unlimited, as 45 or 35.
    spin->setMinimum(10);
    spin->setMaximum(100);
    spin->setSingleStep(5);
    spin->setValue(40);
    window.resize(200, 110);
  }
  // The focus and the typed keys belong to this inner line edit, not to the box around it, so
  // tests send their events here and compare QApplication::focusWidget() with it.
  QLineEdit* edit() const { return spin->lineEdit(); }
};

// The same ways serve in both directions: focusOut() uses them to leave the box, and focusEntry()
// uses Tab, Backtab and MouseClick to come into it.
enum class Leave { Tab, Backtab, MouseClick, OtherWindow, Hide };

// A key with the text a real keyboard sends along (X11 gives Delete the
// text "\x7f"; Qt Test's own Delete carries none).
class KeyWithText : public QTestEvent {
public:
  KeyWithText(Qt::Key key, QString text) : key_(key), text_(std::move(text)) {}
  // QTestEventList calls this when the list is played. Click sends the press and the release
  // together, and the text is handed over as given instead of being derived from the key.
  void simulate(QWidget* w) override {
    QTest::sendKeyEvent(QTest::Click, w, key_, text_, Qt::NoModifier);
  }
  // A QTestEventList clones its events when it is copied, which happens on the way into the data
  // table and out again with QFETCH. The copy must therefore be a whole event of this type that
  // the new list can own and delete.
  QTestEvent* clone() const override { return new KeyWithText(*this); }

private:
  Qt::Key key_;
  QString text_;
};

}  // namespace

// Leave is the type of a data column, so Qt's meta-type system has to know it. The macro
// specializes a Qt template and for that reason stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Leave)

class SpinBoxTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs init() before and cleanup() after every data row, not once per test function. No
  // row sees the text, focus or range another one left behind.
  void init();
  void cleanup() { panel_.reset(); }

  void valueReadsText_data();
  void valueReadsText();
  void setValueWritesLimited();
  void valueChangedTellsNewValues_data();
  void valueChangedTellsNewValues();
  void namesAreThoseOfQSpinBox_data();
  void namesAreThoseOfQSpinBox();
  void keys_data();
  void keys();
  void decimalSeparatorOfLocale_data();
  void decimalSeparatorOfLocale();
  void cutAndPasteUnfiltered();
  void inputMethodText_data();
  void inputMethodText();
  void focusOut_data();
  void focusOut();
  void focusEntry_data();
  void focusEntry();
  void arrowClick_data();
  void arrowClick();
  void arrowHeld_data();
  void arrowHeld();

  void dialogTabLimits();
  void dialogOtherWindowDoesNotLimit();
  void dialogEmptyDistanceThenUp();
  void dialogRefusedKeysKeepItOpen_data();
  void dialogRefusedKeysKeepItOpen();

private:
  void showPanel();
  std::unique_ptr<Panel> panel_;
};

void SpinBoxTest::init() {
  // The default locale is global to the process, and decimalSeparatorOfLocale() changes it.
  // Setting it back here keeps a Slovak row from deciding which separator later rows may type.
  QLocale::setDefault(QLocale::c());
  panel_ = std::make_unique<Panel>();
}

void SpinBoxTest::showPanel() {
  panel_->window.show();
  // Focus and key handling depend on an active window, and activation arrives asynchronously from
  // the window system. Without the wait, setFocus() would not yet show up in
  // QApplication::focusWidget().
  QVERIFY(QTest::qWaitForWindowActive(&panel_->window));
}

void SpinBoxTest::valueReadsText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");

  // Not an integer: reads as minimum() (10).
  QTest::newRow("empty") << "" << 10;
  QTest::newRow("lone minus") << "-" << 10;
  QTest::newRow("lone plus") << "+" << 10;
  QTest::newRow("letter after digits") << "12a" << 10;
  QTest::newRow("blank after digits") << "7 " << 10;
  QTest::newRow("decimal point") << "1.5" << 10;
  QTest::newRow("two signs") << "+-5" << 10;
  // One more than the largest int, so the conversion overflows. The text then counts as no integer
  // and reads as 10, neither wrapped round nor cut down to the largest value.
  QTest::newRow("beyond 32 bits") << "2147483648" << 10;
  // An integer: reads as written, whatever the range.
  QTest::newRow("leading blank") << " 7" << 7;
  QTest::newRow("leading tab") << "\t7" << 7;
  QTest::newRow("plus sign") << "+5" << 5;
  // Reading does not limit: -5 is below the minimum of 10 and still reads as -5. The minimum
  // stands in for text that is no integer, not for a number that is too small.
  QTest::newRow("minus sign") << "-5" << -5;
  QTest::newRow("above range") << "999" << 999;
  QTest::newRow("largest 32-bit") << "2147483647" << 2147483647;
  // Written as a subtraction because 2147483648 does not fit an int. Negating that literal would
  // give a wider type, which would not match the int column.
  QTest::newRow("smallest 32-bit") << "-2147483648" << -2147483647 - 1;
}

void SpinBoxTest::valueReadsText() {
  QFETCH(QString, text);
  QFETCH(int, value);

  panel_->spin->setText(text);
  QCOMPARE(panel_->spin->value(), value);
  QCOMPARE(panel_->spin->text(), text);  // reading changes nothing
}

// In contrast to setText(), which keeps any text, setValue() limits before it writes: 1000 becomes
// 100 and -3 becomes 10 in the text itself, not just in the value read back.
void SpinBoxTest::setValueWritesLimited() {
  SpinBox* spin = panel_->spin;
  spin->setValue(55);
  QCOMPARE(spin->text(), QStringLiteral("55"));
  spin->setValue(1000);
  QCOMPARE(spin->text(), QStringLiteral("100"));
  spin->setValue(-3);
  QCOMPARE(spin->text(), QStringLiteral("10"));
}

// A change the test makes to the box (range 10 to 100, value 40): a text
// set, a value set, keys typed, a new minimum, in this order where given.
struct BoxChange {
  // An empty optional or an empty key list means that this kind of change is left out. That
  // differs from an empty string, which is a real change: it clears the text.
  std::optional<QString> text;
  std::optional<int> value;
  QTestEventList keys;
  std::optional<int> minimum;
};
Q_DECLARE_METATYPE(BoxChange)

void SpinBoxTest::valueChangedTellsNewValues_data() {
  QTest::addColumn<BoxChange>("change");
  // The values valueChanged is expected to carry, in order. An empty list demands that the signal
  // stays silent.
  QTest::addColumn<QList<int>>("told");

  QTest::newRow("value set") << BoxChange{{}, 55, {}, {}} << QList<int>{55};
  QTest::newRow("value set as it is") << BoxChange{{}, 40, {}, {}} << QList<int>{};
  QTest::newRow("value set above the range") << BoxChange{{}, 1000, {}, {}} << QList<int>{100};
  QTest::newRow("text set") << BoxChange{QStringLiteral("70"), {}, {}, {}} << QList<int>{70};
  // The signal follows the value, not the text: "40" turns into "040", both read as 40, and
  // nothing is told.
  QTest::newRow("text of the same value") << BoxChange{QStringLiteral("040"), {}, {}, {}} << QList<int>{};
  QTest::newRow("text no integer reads as the minimum")
      << BoxChange{QStringLiteral("abc"), {}, {}, {}} << QList<int>{10};
  QTestEventList up;
  up.addKeyClick(Qt::Key_Up);
  QTest::newRow("Up key") << BoxChange{{}, {}, up, {}} << QList<int>{45};
  QTestEventList typed;
  // End puts the caret behind "40", so the digits are appended: 401 after the first and 4012 after
  // the second. Both are told although they exceed the maximum of 100, since typing does not
  // limit.
  typed.addKeyClick(Qt::Key_End);
  typed.addKeyClicks("12");
  QTest::newRow("digits typed one by one") << BoxChange{{}, {}, typed, {}} << QList<int>{401, 4012};
  QTestEventList refused;
  refused.addKeyClicks("a");
  QTest::newRow("refused key") << BoxChange{{}, {}, refused, {}} << QList<int>{};
  QTest::newRow("new minimum, text an integer") << BoxChange{{}, {}, {}, 20} << QList<int>{};
  // Two signals from two changes. Clearing the text makes the value fall from 40 to the minimum,
  // 10. Raising the minimum to 20 then changes what the same empty text reads as, so the value
  // becomes 20 without the text being touched.
  QTest::newRow("new minimum, text no integer")
      << BoxChange{QStringLiteral(""), {}, {}, 20} << QList<int>{10, 20};
}

void SpinBoxTest::valueChangedTellsNewValues() {
  QFETCH(BoxChange, change);
  QFETCH(QList<int>, told);

  showPanel();
  SpinBox* spin = panel_->spin;
  panel_->edit()->setFocus(Qt::OtherFocusReason);
  // The spy starts after the panel is built and focused, so the setValue(40) in the panel's
  // constructor is not among the recorded signals.
  QSignalSpy spy(spin, &SpinBox::valueChanged);
  if (change.text) spin->setText(*change.text);
  if (change.value) spin->setValue(*change.value);
  // The keys go to the inner edit, which got the focus above without a selection; the Up key and
  // the typed digits therefore act on the whole text "40". An empty list sends nothing.
  change.keys.simulate(panel_->edit());
  if (change.minimum) spin->setMinimum(*change.minimum);

  QList<int> values;
  for (const QList<QVariant>& arguments : spy) values << arguments.at(0).toInt();
  QCOMPARE(values, told);
  // The property tells the same value.
  QCOMPARE(spin->property("value").toInt(), spin->value());
  // Whatever was told last must still be true at the end, so a listener that keeps the latest
  // argument agrees with value(). With nothing told there is no last element to compare.
  if (!told.isEmpty()) QCOMPARE(told.last(), spin->value());
}

// Where the box stands in for QSpinBox it speaks QSpinBox's names: in forms,
// in Qt's property system and to anything that connects to it by name.
void SpinBoxTest::namesAreThoseOfQSpinBox_data() {
  QTest::addColumn<QString>("property");
  QTest::addRow("value") << "value";
  QTest::addRow("minimum") << "minimum";
  QTest::addRow("maximum") << "maximum";
  QTest::addRow("singleStep") << "singleStep";
}

void SpinBoxTest::namesAreThoseOfQSpinBox() {
  QFETCH(QString, property);
  const QMetaObject& ours = SpinBox::staticMetaObject;
  const QMetaObject& qts = QSpinBox::staticMetaObject;
  const QByteArray name = property.toLatin1();
  // Checks the row against QSpinBox first. A name that class does not have would give -1, and the
  // type comparison below would then rest on an invalid property.
  QCOMPARE_GE(qts.indexOfProperty(name), 0);
  const int index = ours.indexOfProperty(name);
  QVERIFY2(index >= 0, name);
  QVERIFY(ours.property(index).isWritable());
  // The types must match as well as the names, because code that reads or writes the property
  // through QVariant relies on getting the same type from either class.
  QCOMPARE(ours.property(index).typeId(), qts.property(qts.indexOfProperty(name)).typeId());
  // Set through the property system, read back through the method.
  SpinBox* spin = panel_->spin;
  // The number 20 has to suit whichever property the row names: as a value it lies within 10 to
  // 1000, as a minimum it is below 1000, and as a maximum it is above 10. Nothing limits it, so it
  // must read back unchanged.
  spin->setMaximum(1000);
  QVERIFY(spin->setProperty(name, 20));
  QCOMPARE(spin->property(name).toInt(), 20);

  // The user property is the one that item delegates and data mappers read and write when they are
  // given no name, so it has to be the same in both classes.
  QCOMPARE(QString(ours.userProperty().name()), QString(qts.userProperty().name()));
  QCOMPARE_GE(ours.indexOfSignal("valueChanged(int)"), 0);
  QCOMPARE_GE(qts.indexOfSignal("valueChanged(int)"), 0);
  // No property, signal or slot of the box differs from one of QSpinBox's
  // only in the case of its letters.
  for (int i = ours.propertyOffset(); i < ours.propertyCount(); ++i)
    for (int j = 0; j < qts.propertyCount(); ++j) {
      // The outer loop starts at the box's own properties, leaving out inherited ones, while the
      // inner one runs through QSpinBox's inherited ones too. Equal names pass; a pair such as
      // "Value" and "value" would fail, because a lookup by name is case-sensitive and would miss
      // it.
      const QString a = QString::fromLatin1(ours.property(i).name());
      const QString b = QString::fromLatin1(qts.property(j).name());
      QVERIFY2(a == b || a.compare(b, Qt::CaseInsensitive) != 0, qPrintable(a + " / " + b));
    }
  for (int i = ours.methodOffset(); i < ours.methodCount(); ++i)
    for (int j = 0; j < qts.methodCount(); ++j) {
      const QString a = QString::fromLatin1(ours.method(i).name());
      const QString b = QString::fromLatin1(qts.method(j).name());
      QVERIFY2(a == b || a.compare(b, Qt::CaseInsensitive) != 0, qPrintable(a + " / " + b));
    }
}

void SpinBoxTest::keys_data() {
  QTest::addColumn<QString>("initial");
  QTest::addColumn<QTestEventList>("events");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");
  // Counts the keyRefused signals, one for each key turned away. A key that is taken but has no
  // effect, such as Up at the maximum, counts as 0.
  QTest::addColumn<int>("refused");

  // The whole initial text is selected before the events.
  QTestEventList list;
  list.addKeyClicks("75");
  // Streaming the list into the row stores a copy, which is why the same variable can be cleared
  // and filled again for the next row.
  QTest::newRow("digits") << "40" << list << "75" << 75 << 0;

  list.clear();
  list.addKeyClicks("-5");
  QTest::newRow("minus sign") << "40" << list << "-5" << -5 << 0;

  list.clear();
  list.addKeyClicks("+5");
  QTest::newRow("plus sign") << "40" << list << "+5" << 5 << 0;

  list.clear();
  list.addKeyClicks("1.5");
  // The filter judges single characters and not the text they add up to. The point passes although
  // "1.5" is no integer, and the value falls back to 10.
  QTest::newRow("decimal point accepted, reads as minimum") << "40" << list << "1.5" << 10 << 0;

  list.clear();
  list.addKeyClicks("12a");
  QTest::newRow("letter refused") << "40" << list << "12" << 12 << 1;

  list.clear();
  list.addKeyClicks("1 2");
  QTest::newRow("space refused") << "40" << list << "12" << 12 << 1;

  list.clear();
  list.addKeyClicks("1,5");
  QTest::newRow("comma refused in a point locale") << "40" << list << "15" << 15 << 1;

  list.clear();
  list.addKeyClicks("7e");
  list.addKeyClick(Qt::Key_B, Qt::AltModifier);
  QTest::newRow("letter with Alt refused") << "40" << list << "7" << 7 << 2;

  list.clear();
  // Neither Enter key may put text into the box or move the focus out of it; keys() checks the
  // focus at its end. Both presses count as refused.
  list.addKeyClick('7');
  list.addKeyClick(Qt::Key_Return);
  list.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
  QTest::newRow("Enter refused") << "40" << list << "7" << 7 << 2;

  list.clear();
  // End drops the selection first; otherwise Backspace would empty the box. It then removes just
  // the 0. The remaining 4 is below the minimum and stays, since the focus has not left the box.
  list.addKeyClick(Qt::Key_End);
  list.addKeyClick(Qt::Key_Backspace);
  QTest::newRow("backspace") << "40" << list << "4" << 4 << 0;

  list.clear();
  list.addKeyClick(Qt::Key_Home);
  // The key carries a control character that is neither digit, sign nor separator. A filter that
  // looked at the text alone would refuse it, but Delete has to remove the 4 and leave "0". The
  // list takes ownership of the new event.
  list.append(new KeyWithText(Qt::Key_Delete, QStringLiteral("\x7f")));
  QTest::newRow("Delete with its text") << "40" << list << "0" << 0 << 0;

  list.clear();
  // End clears the selection that keys() made, so "9" can come out only if Ctrl+A selected the
  // text again. Without that the result would be "409".
  list.addKeyClick(Qt::Key_End);
  list.addKeyClick(Qt::Key_A, Qt::ControlModifier);
  list.addKeyClick('9');
  QTest::newRow("Ctrl+A selects all") << "40" << list << "9" << 9 << 0;

  list.clear();
  list.addKeyClick(Qt::Key_Up);
  QTest::newRow("Up") << "40" << list << "45" << 45 << 0;

  list.clear();
  list.addKeyClick(Qt::Key_Down);
  list.addKeyClick(Qt::Key_Down);
  QTest::newRow("Down twice") << "40" << list << "30" << 30 << 0;

  list.clear();
  list.addKeyClick(Qt::Key_Up);
  QTest::newRow("Up at maximum") << "100" << list << "100" << 100 << 0;

  list.clear();
  list.addKeyClick(Qt::Key_Down);
  QTest::newRow("Down at minimum") << "10" << list << "10" << 10 << 0;

  list.clear();
  // The step is taken first and the result limited afterwards: 12 - 5 = 7, which becomes 10.
  list.addKeyClick(Qt::Key_Down);
  QTest::newRow("Down near minimum") << "12" << list << "10" << 10 << 0;

  list.clear();
  list.addKeyClick(Qt::Key_Up);
  QTest::newRow("Up from above range") << "999" << list << "100" << 100 << 0;

  list.clear();
  // Shows the order of stepping and limiting: 999 - 5 = 994 is limited to 100. If the box were
  // limited before the step, the result would be 95.
  list.addKeyClick(Qt::Key_Down);
  QTest::newRow("Down from above range") << "999" << list << "100" << 100 << 0;

  list.clear();
  list.addKeyClick(Qt::Key_Up);
  QTest::newRow("Up from below range") << "-50" << list << "10" << 10 << 0;

  list.clear();
  list.addKeyClick(Qt::Key_Up);
  QTest::newRow("Up from empty starts at minimum") << "" << list << "15" << 15 << 0;

  list.clear();
  // Text that is no integer counts as the minimum, so the step goes from 10 to 5 and is limited
  // back to 10. The step also replaces the unreadable text "1.5" with a number.
  list.addKeyClick(Qt::Key_Down);
  QTest::newRow("Down from text starts at minimum") << "1.5" << list << "10" << 10 << 0;
}

void SpinBoxTest::keys() {
  QFETCH(QString, initial);
  QFETCH(QTestEventList, events);
  QFETCH(QString, text);
  QFETCH(int, value);
  QFETCH(int, refused);

  showPanel();
  QLineEdit* edit = panel_->edit();
  panel_->spin->setText(initial);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  // The spy is attached after the initial text is set, so it records what the events cause and
  // nothing from the preparation.
  QSignalSpy refusals(panel_->spin, &SpinBox::keyRefused);

  events.simulate(edit);

  QCOMPARE(panel_->spin->text(), text);
  QCOMPARE(panel_->spin->value(), value);
  QCOMPARE(refusals.count(), refused);
  QCOMPARE(QApplication::focusWidget(), edit);
}

void SpinBoxTest::decimalSeparatorOfLocale_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<char>("character");
  QTest::addColumn<bool>("accepted");

  const QLocale slovak(QLocale::Slovak, QLocale::Slovakia);
  QTest::newRow("point, C locale") << QLocale::c() << '.' << true;
  QTest::newRow("comma, C locale") << QLocale::c() << ',' << false;
  QTest::newRow("comma, Slovak") << slovak << ',' << true;
  QTest::newRow("point, Slovak") << slovak << '.' << false;
}

void SpinBoxTest::decimalSeparatorOfLocale() {
  QFETCH(QLocale, locale);
  QFETCH(char, character);
  QFETCH(bool, accepted);

  // init() has already built the panel under the C locale. The box therefore has to follow a
  // default locale that changes after its construction and before the keys arrive.
  QLocale::setDefault(locale);
  showPanel();
  QLineEdit* edit = panel_->edit();
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  QSignalSpy refusals(panel_->spin, &SpinBox::keyRefused);

  QTest::keyClick(edit, '1');
  QTest::keyClick(edit, character);
  QTest::keyClick(edit, '5');

  // A refused separator leaves no gap: the 1 and the 5 close up to "15", which reads as 15. An
  // accepted one gives "1.5" or "1,5", which is no integer in either locale and reads as the
  // minimum, 10.
  const QString expected = accepted ? QStringLiteral("1") + QChar::fromLatin1(character) + '5'
                                    : QStringLiteral("15");
  QCOMPARE(panel_->spin->text(), expected);
  QCOMPARE(refusals.count(), accepted ? 0 : 1);
  QCOMPARE(panel_->spin->value(), accepted ? 10 : 15);
}

// The key filter covers typing, not editing commands. Ctrl+X and Ctrl+V must work without a
// refusal, and pasted text may be anything: "abc" stays in the box as it is and reads as 10.
void SpinBoxTest::cutAndPasteUnfiltered() {
  showPanel();
  QLineEdit* edit = panel_->edit();
  edit->setFocus(Qt::OtherFocusReason);
  QSignalSpy refusals(panel_->spin, &SpinBox::keyRefused);

  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("40"));
  // The cut has to leave the box truly empty, without the minimum written into it; the paste that
  // follows then makes up the whole text.
  QCOMPARE(panel_->spin->text(), QString());
  QCOMPARE(panel_->spin->value(), 10);

  QApplication::clipboard()->setText(QStringLiteral("abc"));
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(panel_->spin->text(), QStringLiteral("abc"));
  QCOMPARE(panel_->spin->value(), 10);

  // The context menu's Paste goes the same way as the keys.
  edit->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("1 2"));
  edit->paste();
  QCOMPARE(panel_->spin->text(), QStringLiteral("1 2"));
  QCOMPARE(refusals.count(), 0);
}

// Text committed by an input method (dead keys, compose sequences) meets the
// same rule as typed characters; text still being composed changes nothing.
void SpinBoxTest::inputMethodText_data() {
  QTest::addColumn<QString>("preedit");
  QTest::addColumn<QString>("commit");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");
  QTest::addColumn<int>("refused");
  // A commit is judged as one piece: two letters that arrive together make one refusal, not two.
  QTest::newRow("letters from a dead key refused") << "" << "xá" << "4" << 4 << 1;
  QTest::newRow("an accented letter refused") << "" << "á" << "4" << 4 << 1;
  // One bad character rejects the whole commit. The 5 is not picked out of it, so the text stays
  // "4" and does not become "45".
  QTest::newRow("a digit and a letter refused") << "" << "5á" << "4" << 4 << 1;
  QTest::newRow("digits taken") << "" << "55" << "455" << 455 << 0;
  // A sign is a permitted character wherever it lands, so "4-" is taken. It is no integer and
  // reads as 10.
  QTest::newRow("a sign taken") << "" << "-" << "4-" << 10 << 0;
  QTest::newRow("composing, nothing committed") << "´" << "" << "4" << 4 << 0;
}

void SpinBoxTest::inputMethodText() {
  QFETCH(QString, preedit);
  QFETCH(QString, commit);
  QFETCH(QString, text);
  QFETCH(int, value);
  QFETCH(int, refused);

  showPanel();
  QLineEdit* edit = panel_->edit();
  panel_->spin->setText(QStringLiteral("4"));
  edit->setFocus(Qt::OtherFocusReason);
  // Puts the caret behind the 4 without selecting anything, so committed text is appended: "55"
  // gives "455". With a selection it would replace the 4 instead.
  edit->end(false);
  QSignalSpy refusals(panel_->spin, &SpinBox::keyRefused);

  QInputMethodEvent input(preedit, {});
  input.setCommitString(commit);
  QApplication::sendEvent(edit, &input);
  if (!preedit.isEmpty()) {  // the composition is given up
    // An event with neither preedit nor commit text ends the composition and clears what was being
    // composed. The comparison below then sees what is really in the box.
    QInputMethodEvent end;
    QApplication::sendEvent(edit, &end);
  }

  QCOMPARE(panel_->spin->text(), text);
  QCOMPARE(panel_->spin->value(), value);
  QCOMPARE(refusals.count(), refused);
}

void SpinBoxTest::focusOut_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<Leave>("leave");
  QTest::addColumn<QString>("text");

  // To another control of the same window: limited.
  QTest::newRow("above range, Tab") << "999" << Leave::Tab << "100";
  QTest::newRow("above range, Backtab") << "999" << Leave::Backtab << "100";
  QTest::newRow("above range, click elsewhere") << "999" << Leave::MouseClick << "100";
  QTest::newRow("below range, Tab") << "-3" << Leave::Tab << "10";
  // Limiting looks at the number the text reads as: " 7" is 7, below 10, so the whole text is
  // replaced by "10".
  QTest::newRow("blank and small, Tab") << " 7" << Leave::Tab << "10";
  // A number within the range is left exactly as typed, blank included. Leaving the box does not
  // tidy its text.
  QTest::newRow("in range, Tab") << " 50" << Leave::Tab << " 50";
  // Text that is no integer is not limited either. It stays visible while value() gives 10, so
  // after leaving the box its text and its value can differ.
  QTest::newRow("not a number, Tab") << "12a" << Leave::Tab << "12a";
  QTest::newRow("empty, Tab") << "" << Leave::Tab << "";
  // The window loses the focus as a whole: left as typed.
  QTest::newRow("above range, other window") << "999" << Leave::OtherWindow << "999";
  QTest::newRow("above range, window hidden") << "999" << Leave::Hide << "999";
}

void SpinBoxTest::focusOut() {
  QFETCH(QString, typed);
  QFETCH(Leave, leave);
  QFETCH(QString, text);

  showPanel();
  QLineEdit* edit = panel_->edit();
  QTest::mouseClick(edit, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), edit);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  edit->insert(typed);  // the typed text, past the key filter (" 7")
  QCOMPARE(panel_->spin->text(), typed);

  // Declared ahead of the switch because a case label may not jump past its construction, and
  // because the window has to stay open until the text is compared. Closed earlier, it could hand
  // the activation back to the panel.
  QWidget otherWindow;
  switch (leave) {
    case Leave::Tab:
      QTest::keyClick(edit, Qt::Key_Tab);
      // Makes sure the focus went to the intended neighbour. Text that stayed as typed would
      // otherwise also fit a key that had not moved the focus at all.
      QCOMPARE(QApplication::focusWidget(), panel_->last);
      break;
    case Leave::Backtab:
      QTest::keyClick(edit, Qt::Key_Backtab);
      QCOMPARE(QApplication::focusWidget(), panel_->first);
      break;
    case Leave::MouseClick:
      QTest::mouseClick(panel_->last, Qt::LeftButton);
      QCOMPARE(QApplication::focusWidget(), panel_->last);
      break;
    case Leave::OtherWindow:
      otherWindow.show();
      otherWindow.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
      break;
    case Leave::Hide:
      panel_->window.close();
      QVERIFY(!panel_->window.isVisible());
      break;
  }
  QCOMPARE(panel_->spin->text(), text);
}

void SpinBoxTest::focusEntry_data() {
  QTest::addColumn<Leave>("enter");
  QTest::addColumn<bool>("selected");

  QTest::newRow("Tab") << Leave::Tab << true;
  QTest::newRow("Backtab") << Leave::Backtab << true;
  QTest::newRow("mouse click") << Leave::MouseClick << false;
}

void SpinBoxTest::focusEntry() {
  QFETCH(Leave, enter);
  QFETCH(bool, selected);

  showPanel();
  QLineEdit* edit = panel_->edit();
  switch (enter) {
    case Leave::Tab:
      // The focus starts on the neighbour before the box in tab order, so one Tab leads into it;
      // the Backtab case starts on the one after it.
      panel_->first->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(panel_->first, Qt::Key_Tab);
      break;
    case Leave::Backtab:
      panel_->last->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(panel_->last, Qt::Key_Backtab);
      break;
    default:
      panel_->first->setFocus(Qt::OtherFocusReason);
      QTest::mouseClick(edit, Qt::LeftButton);
      break;
  }
  QCOMPARE(QApplication::focusWidget(), edit);
  // Entering by keyboard selects the whole text, so the next digit replaces it. A click just
  // places the caret, which lets the user correct a single digit.
  QCOMPARE(edit->selectedText(), selected ? QStringLiteral("40") : QString());
}

void SpinBoxTest::arrowClick_data() {
  QTest::addColumn<bool>("up");
  QTest::addColumn<bool>("releaseOver");
  QTest::addColumn<int>("value");

  QTest::newRow("up, released over it") << true << true << 45;
  QTest::newRow("down, released over it") << false << true << 35;
  QTest::newRow("up, released outside") << true << false << 40;
  QTest::newRow("down, released outside") << false << false << 40;
}

void SpinBoxTest::arrowClick() {
  QFETCH(bool, up);
  QFETCH(bool, releaseOver);
  QFETCH(int, value);

  showPanel();
  panel_->first->setFocus(Qt::OtherFocusReason);
  QAbstractButton* button = up ? panel_->spin->upButton() : panel_->spin->downButton();
  // The arrow must not take the focus itself, or the press would move it to the button. The box
  // has to pass it to the edit, which the end of this test checks starting from another control.
  QCOMPARE(button->focusPolicy(), Qt::NoFocus);

  QTest::mousePress(button, Qt::LeftButton);
  QCOMPARE(panel_->spin->value(), 40);  // nothing on the press itself
  // The point is relative to the button, so x = -20 lies to its left. Releasing there cancels the
  // click like on an ordinary button, and the value stays 40.
  const QPoint release = releaseOver ? button->rect().center() : QPoint(-20, button->height() / 2);
  QTest::mouseRelease(button, Qt::LeftButton, {}, release);

  QCOMPARE(panel_->spin->value(), value);
  // The press put the focus into the box, as a click into it would.
  QCOMPARE(QApplication::focusWidget(), panel_->edit());
  QVERIFY(!panel_->edit()->hasSelectedText());
}

// What the repeat delay does to a held arrow: held shorter than the delay it
// is a click, one step at the release; held longer, the steps repeat, the
// first after the delay, then one at every interval, and end with the
// release, which is one step more. The test holds the arrow until it has
// seen the steps it waits for, on Qt's own timers: a slow machine may make
// the steps late, never early. Qt lets a timer fire up to a twentieth of
// its time early (a coarse timer), which the bounds allow.
void SpinBoxTest::arrowHeld_data() {
  QTest::addColumn<int>("repeatsAwaited");

  QTest::newRow("released before the delay: one step") << 0;
  QTest::newRow("held past the delay: a second step") << 1;
  QTest::newRow("held on: a step at every interval") << 5;
}

void SpinBoxTest::arrowHeld() {
  QFETCH(int, repeatsAwaited);

  SpinBox* spin = panel_->spin;
  // A wide range and a step of 1 keep the limit out of the way. At the maximum a step would change
  // nothing, valueChanged would stay silent, and steps would be missing from the count.
  spin->setMaximum(1000);
  spin->setSingleStep(1);
  spin->setValue(10);
  showPanel();
  QAbstractButton* up = spin->upButton();

  QElapsedTimer clock;
  QList<qint64> steps;  // when each step came, in ms from the press
  connect(spin, &SpinBox::valueChanged, spin, [&] { steps.append(clock.elapsed()); });
  // The clock starts before the press, so a measured time can be a little too long but not too
  // short. That suits the lower bounds checked below.
  clock.start();
  QTest::mousePress(up, Qt::LeftButton);
  // With no repeat awaited, half the delay is long enough to be a real hold and short enough to
  // end before the first repeat. In the other rows the wait ends as soon as the steps have come;
  // its timeout is generous so that a slow machine does not fail.
  if (repeatsAwaited == 0)
    QTest::qWait(SpinBox::RepeatDelayMs / 2);
  else
    QTRY_VERIFY_WITH_TIMEOUT(steps.size() >= repeatsAwaited, 10'000 + 2 * repeatsAwaited * SpinBox::RepeatIntervalMs);
  // This may be more than was awaited if further repeats came in before the wait noticed. The
  // checks below use the real count: with 5 steps held, the release makes 6 and the value is 10 +
  // 5 + 1 = 16.
  const qsizetype held = steps.size();
  const qint64 releasedAt = clock.elapsed();
  QTest::mouseRelease(up, Qt::LeftButton);
  QCOMPARE(steps.size(), held + 1);
  QCOMPARE(spin->value(), 10 + static_cast<int>(held) + 1);

  QStringList times;
  for (qint64 at : steps) times << QString::number(at);
  const QString when = QStringLiteral("steps at %1 ms, released at %2 ms").arg(times.join(u", ")).arg(releasedAt);
  // Not one step before the delay, however long the press lasted.
  const auto early = [](int ms) { return ms - ms / 20 - 1; };
  // The bound takes off a twentieth and one more millisecond; a nominal 400 ms would give 400 - 20
  // - 1 = 379. The first step has a bound of its own because it waits for the delay, not the
  // interval. The release step is left out of both checks, since it comes whenever the button is
  // let go.
  if (held > 0) QVERIFY2(steps.front() >= early(SpinBox::RepeatDelayMs), qPrintable(when));
  // Then at most one step an interval.
  for (qsizetype i = 1; i < held; ++i)
    QVERIFY2(steps[i] - steps[i - 1] >= early(SpinBox::RepeatIntervalMs), qPrintable(when));

  // Released, the arrow steps no more.
  QTest::qWait(3 * SpinBox::RepeatIntervalMs);
  // Three intervals are enough for a repeat timer still running to add steps. The count must still
  // be the held steps and the one from the release.
  QVERIFY2(steps.size() == held + 1, qPrintable(when));
}

void SpinBoxTest::dialogTabLimits() {
  SettingsDialog dialog;
  const SettingsDialogControls ui(&dialog);
  dialog.showAndActivate();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  // The dialog opens with the focus on OK, the end of the tab order. The first Tab wraps round to
  // the diameter and the second reaches the distance.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QLineEdit* distance = ui.distanceSpin->lineEdit();
  QCOMPARE(QApplication::focusWidget(), distance);
  QCOMPARE(distance->selectedText(), QStringLiteral("40"));

  QTest::keyClicks(distance, "999");
  QCOMPARE(dialog.values().markDistance, 999);  // read as typed while still in the box
  QTest::keyClick(distance, Qt::Key_Tab);
  // The next stop is the ball density, not the tube diameter. Arriving there means the focus
  // stayed within the dialog, which is the condition for the limiting checked next: 999 becomes
  // 100.
  QCOMPARE(QApplication::focusWidget(), ui.ballDensitySpin->lineEdit());
  QCOMPARE(ui.distanceSpin->text(), QStringLiteral("100"));
  QCOMPARE(dialog.values().markDistance, 100);
}

void SpinBoxTest::dialogOtherWindowDoesNotLimit() {
  SettingsDialog dialog;
  const SettingsDialogControls ui(&dialog);
  dialog.showAndActivate();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  QLineEdit* liquid = ui.liquidSpin->lineEdit();
  QTest::mouseClick(liquid, Qt::LeftButton);
  liquid->selectAll();
  // 25 lies above this box's maximum of 18, so any limiting would show at once in the value read.
  QTest::keyClicks(liquid, "25");

  QWidget mainWindow;
  mainWindow.show();
  mainWindow.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
  QVERIFY(dialog.isVisible());
  QCOMPARE(dialog.values().liquid, 25);

  // Back in the dialog the box still holds the text; leaving it limits.
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  // Qt gives the focus back to the control that had it when the window was left. Coming back must
  // not limit either; it takes the click on the diameter below to turn 25 into 18.
  QCOMPARE(QApplication::focusWidget(), liquid);
  QCOMPARE(dialog.values().liquid, 25);
  QTest::mouseClick(ui.diameterEdit, Qt::LeftButton);
  QCOMPARE(dialog.values().liquid, 18);
}

void SpinBoxTest::dialogEmptyDistanceThenUp() {
  SettingsDialog dialog;
  const SettingsDialogControls ui(&dialog);
  dialog.showAndActivate();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  QLineEdit* distance = ui.distanceSpin->lineEdit();
  QTest::mouseClick(distance, Qt::LeftButton);
  distance->selectAll();
  QTest::keyClick(distance, Qt::Key_Backspace);
  QCOMPARE(dialog.values().markDistance, 10);

  // The empty box counts as 10, so one step up gives 15, and the number becomes visible text
  // again.
  QTest::keyClick(distance, Qt::Key_Up);
  QCOMPARE(ui.distanceSpin->text(), QStringLiteral("15"));

  // Empties the box again so that the arrow button starts from the same state as the Up key. Both
  // ways of stepping have to treat empty text alike and arrive at 15.
  distance->clear();
  QTest::mouseClick(ui.distanceSpin->upButton(), Qt::LeftButton);
  QCOMPARE(dialog.values().markDistance, 15);
}

void SpinBoxTest::dialogRefusedKeysKeepItOpen_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("text");

  // The text is what a keyboard sends along with the key. Return and Enter deliver a carriage
  // return, so they reach the filter as a character as well as a key.
  QTest::newRow("Return") << int(Qt::Key_Return) << "\r";
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r";
  QTest::newRow("space") << int(Qt::Key_Space) << " ";
  QTest::newRow("letter") << int(Qt::Key_X) << "x";
}

void SpinBoxTest::dialogRefusedKeysKeepItOpen() {
  QFETCH(int, key);
  QFETCH(QString, text);

  SettingsDialog dialog;
  const SettingsDialogControls ui(&dialog);

  dialog.showAndActivate();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  QLineEdit* option = ui.liquidSpin->lineEdit();
  QTest::mouseClick(option, Qt::LeftButton);
  option->selectAll();
  QTest::keyClick(option, '7');
  QSignalSpy refusals(ui.liquidSpin, &SpinBox::keyRefused);
  // The clicks of OK are counted separately, because a key passed on by the box could press a
  // button of the dialog and hide it.
  QSignalSpy clicks(ui.okButton, &QAbstractButton::clicked);

  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(option, &press);
  // The event is built by hand so that its accepted state can be read here. Qt offers a key event
  // that is not accepted to the parent widgets in turn, up to the dialog, so refusing a key has to
  // include accepting it.
  QVERIFY(press.isAccepted());

  QCOMPARE(refusals.count(), 1);
  QCOMPARE(clicks.count(), 0);
  QVERIFY(dialog.isVisible());
  QCOMPARE(QApplication::focusWidget(), option);
  QCOMPARE(ui.liquidSpin->text(), QStringLiteral("7"));
}

int main(int argc, char* argv[]) { return runInApplication<SpinBoxTest>(argc, argv); }

#include "spinbox_test.moc"
