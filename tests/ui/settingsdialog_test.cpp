// The settings dialog: its form on the screen (each caption whole and left
// of its field, nothing over another, all inside the dialog), its defaults
// and how it shows and hides.

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>

#include "Controls.h"
#include "RunInApplication.h"
#include "SettingsDialog.h"
#include "SpinBox.h"

class DialogTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  // The dialog goes first; ui_ is then emptied because its members point at child widgets that
  // died with it. This runs after a failing row too.
  void cleanup() {
    dialog_.reset();
    ui_ = {};
  }

  void defaultsReadWithoutShowing();
  void okHasFocusAtFirstShow();
  void tabOrder();
  void window();
  void fonts();
  void controls_data();
  void controls();
  void noControlOverAnother();
  void spinBoxRanges_data();
  void spinBoxRanges();
  void accessibleNames_data();
  void accessibleNames();
  void accessibleInterfaces_data();
  void accessibleInterfaces();
  void keyboardHints_data();
  void keyboardHints();
  void showOnVisibleDialogActivatesIt();
  void hidingLimitsOnlyThroughOk_data();
  void hidingLimitsOnlyThroughOk();
  void neverDestroyed();
  void enterInDiameterPressesNothing();
  void enterOnFocusedOkHides_data();
  void enterOnFocusedOkHides();

private:
  void showActive();
  // Searches the whole tree under the dialog by object name and gives null where nothing matches,
  // so callers check the result before they use it.
  QWidget* child(const char* name) const { return dialog_->findChild<QWidget*>(name); }

  std::unique_ptr<SettingsDialog> dialog_;
  SettingsDialogControls ui_;
};

// The default locale is set before the dialog is built, so a machine with a decimal comma gives
// the same texts as one with a point.
void DialogTest::init() {
  QLocale::setDefault(QLocale::c());
  dialog_ = std::make_unique<SettingsDialog>();
  ui_ = SettingsDialogControls(dialog_.get());
}

// QApplication::focusWidget is null until a window of the program is active, hence the wait. A
// QVERIFY in a helper returns from the helper alone: on a timeout the row counts as failed, but
// the calling test runs on.
void DialogTest::showActive() {
  dialog_->showAndActivate();
  QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
}

void DialogTest::defaultsReadWithoutShowing() {
  QVERIFY(!dialog_->isVisible());
  const kalvor::Settings read = dialog_->values();
  QCOMPARE(QString::fromStdString(read.ballDiameter), QStringLiteral("3.5"));
  QCOMPARE(read.markDistance, 40);
  QCOMPARE(read.tubeDiameter, 15);
  QCOMPARE(read.ballDensity, 2500);
  QCOMPARE(read.liquidDensity, 1260);
  QCOMPARE(read.liquid, 1);
  // The same values as the main window reads them before building the dialog.
  QCOMPARE(SettingsDialog::formValues(), read);
}

// Nothing is clicked or tabbed before the check, so this is the focus the dialog picks itself.
// tabOrder, enterInDiameterPressesNothing and enterOnFocusedOkHides build on it: their first key
// goes to the OK button.
void DialogTest::okHasFocusAtFirstShow() {
  showActive();
  QCOMPARE(QApplication::focusWidget(), ui_.okButton);
}

void DialogTest::tabOrder() {
  showActive();
  const QList<QWidget*> order = {
      ui_.diameterEdit,
      ui_.distanceSpin->lineEdit(),  // distance
      ui_.ballDensitySpin->lineEdit(),  // ball density
      ui_.liquidDensitySpin->lineEdit(),  // liquid density
      ui_.liquidSpin->lineEdit(),  // the liquid
      ui_.tubeSpin->lineEdit(),  // tube diameter, last although it is third on screen
      ui_.okButton,                // and round again
  };
  for (QWidget* expected : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), expected);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), ui_.tubeSpin->lineEdit());
}

void DialogTest::window() {
  QCOMPARE(dialog_->windowTitle(), QStringLiteral("Zadaj pociatocne hodnoty"));
  // Of a fixed size: the user cannot resize it.
  const QSize size = dialog_->size();
  QCOMPARE(dialog_->minimumSize(), size);
  QCOMPARE(dialog_->maximumSize(), size);
  QVERIFY(!dialog_->isModal());

  const Qt::WindowFlags flags = dialog_->windowFlags();
  QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
  QVERIFY(flags.testFlag(Qt::WindowTitleHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

  // Shown, it keeps its size and lies wholly on the screen.
  showActive();
  QCOMPARE(dialog_->size(), size);
  const QRect frame = dialog_->frameGeometry();
  QVERIFY2(dialog_->screen()->availableGeometry().contains(frame),
           qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
}

void DialogTest::fonts() {
  dialog_->ensurePolished();
  const QFont form = dialog_->font();
  QVERIFY2(form.family() == QLatin1String("MS Sans Serif") ||
               QFont::substitutes(QStringLiteral("MS Sans Serif")).contains(form.family(), Qt::CaseInsensitive),
           qPrintable(form.family()));
  QCOMPARE(QFontInfo(form).family(), form.family());
  QCOMPARE(form.pixelSize(), 11);
  QCOMPARE(ui_.diameterEdit->font().pixelSize(), 11);
  QCOMPARE(ui_.distanceSpin->lineEdit()->font().pixelSize(), 11);

  for (QLabel* label : dialog_->findChildren<QLabel*>()) {
    label->ensurePolished();
    const QFont font = label->font();
    QCOMPARE(font.pixelSize(), 13);
    QVERIFY(font.bold());
    // Where Arial itself is missing its metric twin stands in, named as the
    // face that draws it.
    const QString face = font.family();
    QVERIFY2(face == QLatin1String("Arial") || face == QLatin1String("Liberation Sans") ||
                 face == QLatin1String("Arimo") || face == QLatin1String("Kalvor Sans"),
             qPrintable(face));
    QCOMPARE(QFontInfo(font).family(), face);
  }
}

// Each setting's row: its caption and its field, as the dialog shows them;
// and the OK button, which has no caption beside it.
void DialogTest::controls_data() {
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");

  QTest::newRow("diameter") << "diameterLabel" << "Priemer [mm]: " << "diameterEdit" << "3.5";
  QTest::newRow("distance") << "distanceLabel" << "Dráha [cm]: " << "distanceSpin" << "40";
  QTest::newRow("tube") << "tubeLabel" << "Priemer trubice [cm]: " << "tubeSpin" << "15";
  QTest::newRow("ball density") << "ballDensityLabel" << "Hustota telesa [kg/m3]: " << "ballDensitySpin" << "2500";
  QTest::newRow("liquid density")
      << "liquidDensityLabel" << "Hustota kvapaliny [kg/m3]: " << "liquidDensitySpin" << "1260";
  QTest::newRow("liquid") << "liquidLabel" << "Možnosti dyn. viskozity: " << "liquidSpin" << "1";
  QTest::newRow("OK") << "" << "" << "okButton" << "OK";
}

void DialogTest::controls() {
  QFETCH(QString, label);
  QFETCH(QString, caption);
  QFETCH(QString, name);
  QFETCH(QString, text);

  // As the user sees it: labels are fitted when the dialog is first shown.
  showActive();
  QWidget* control = child(qPrintable(name));
  QVERIFY(control);
  const auto where = [](const QWidget* w) {
    const QRect r = w->geometry();
    return QStringLiteral("%1 at %2,%3 %4x%5").arg(w->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  QVERIFY(control->isVisible());
  QVERIFY2(dialog_->rect().contains(control->geometry()), qPrintable(where(control)));

  // The field's text shown whole, within the room its frame and margins
  // (a spin box's arrows) leave.
  if (auto* spin = qobject_cast<SpinBox*>(control)) {
    QCOMPARE(spin->text(), text);
    control = spin->lineEdit();
  }
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    QCOMPARE(edit->text(), text);
    const QMargins margins = edit->textMargins();
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int room = edit->width() - margins.left() - margins.right() - 2 * frame;
    QCOMPARE_LE(QFontMetrics(edit->font(), edit).horizontalAdvance(text), room);
  } else if (auto* button = qobject_cast<QPushButton*>(control)) {
    QCOMPARE(button->text(), text);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QCOMPARE_LE(QFontMetrics(button->font(), button).horizontalAdvance(text), room.width());
  } else {
    QFAIL("unexpected control class");
  }
  if (label.isEmpty()) return;

  auto* shown = dialog_->findChild<QLabel*>(label);
  QVERIFY(shown);
  QCOMPARE(shown->text(), caption);
  QVERIFY(shown->alignment().testFlag(Qt::AlignLeft));
  QVERIFY2(dialog_->rect().contains(shown->geometry()), qPrintable(where(shown)));
  // The caption is readable in full: the label is fitted to it.
  const QFontMetrics metrics(shown->font(), shown);
  QVERIFY2(metrics.horizontalAdvance(caption) <= shown->width(),
           qPrintable(QString::number(metrics.horizontalAdvance(caption))));
  QCOMPARE(shown->width(), shown->sizeHint().width());
  QCOMPARE_LE(metrics.height(), shown->height());
  // It stands in the field's row and ends left of the field's box.
  const QWidget* field = child(qPrintable(name));
  const QString row = where(shown) + QStringLiteral(", ") + where(field);
  QVERIFY2(shown->geometry().right() < field->x(), qPrintable(row));
  QVERIFY2(shown->y() < field->geometry().bottom() && field->y() < shown->geometry().bottom(), qPrintable(row));
}

// No control of the dialog over another.
void DialogTest::noControlOverAnother() {
  showActive();
  const QList<QWidget*> controls = dialog_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  QCOMPARE_GE(controls.size(), 13);
  for (QWidget* control : controls) {
    if (!control->isVisible() || control->isWindow()) continue;
    for (QWidget* other : controls) {
      if (other == control || !other->isVisible() || other->isWindow()) continue;
      QVERIFY2(!control->geometry().intersects(other->geometry()),
               qPrintable(control->objectName() + QStringLiteral(" covers ") + other->objectName()));
    }
  }
}

void DialogTest::spinBoxRanges_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("minimum");
  QTest::addColumn<int>("maximum");
  QTest::addColumn<int>("singleStep");

  QTest::newRow("distance") << "distanceSpin" << 10 << 100 << 5;
  QTest::newRow("tube") << "tubeSpin" << 10 << 100 << 5;
  QTest::newRow("ball density") << "ballDensitySpin" << 100 << 3000 << 50;
  QTest::newRow("liquid density") << "liquidDensitySpin" << 100 << 10000 << 50;
  QTest::newRow("liquid") << "liquidSpin" << 1 << 18 << 1;
}

void DialogTest::spinBoxRanges() {
  QFETCH(QString, name);
  QFETCH(int, minimum);
  QFETCH(int, maximum);
  QFETCH(int, singleStep);

  // The search is by type as well as name, so a plain QSpinBox with this name would come back null
  // and fail the next check.
  auto* spin = dialog_->findChild<SpinBox*>(name);
  QVERIFY(spin);
  QCOMPARE(spin->minimum(), minimum);
  QCOMPARE(spin->maximum(), maximum);
  QCOMPARE(spin->singleStep(), singleStep);
}

void DialogTest::accessibleNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("accessibleName");

  QTest::newRow("diameter") << "diameterEdit" << "Priemer [mm]";
  QTest::newRow("distance") << "distanceSpin" << "Dráha [cm]";
  QTest::newRow("tube") << "tubeSpin" << "Priemer trubice [cm]";
  QTest::newRow("ball density") << "ballDensitySpin" << "Hustota telesa [kg/m3]";
  QTest::newRow("liquid density") << "liquidDensitySpin" << "Hustota kvapaliny [kg/m3]";
  QTest::newRow("liquid") << "liquidSpin" << "Možnosti dyn. viskozity";
}

// This reads the widget's property; accessibleInterfaces asks for the name the way a screen reader
// does.
void DialogTest::accessibleNames() {
  QFETCH(QString, name);
  QFETCH(QString, accessibleName);

  showActive();
  QWidget* control = child(qPrintable(name));
  QVERIFY(control);
  QCOMPARE(control->accessibleName(), accessibleName);
  // The focus sits in a spin box's line edit; it carries the same name.
  if (auto* spin = qobject_cast<SpinBox*>(control))
    QCOMPARE(spin->lineEdit()->accessibleName(), accessibleName);
}

// What an on-screen keyboard is told when a setting has the focus: a number
// pad with a decimal point for the diameter, a number pad for the spin boxes,
// and never corrections or capitals.
void DialogTest::keyboardHints_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("numbers");

  QTest::newRow("diameter") << "diameterEdit" << int(Qt::ImhFormattedNumbersOnly);
  QTest::newRow("distance") << "distanceSpin" << int(Qt::ImhDigitsOnly);
  QTest::newRow("tube") << "tubeSpin" << int(Qt::ImhDigitsOnly);
  QTest::newRow("ball density") << "ballDensitySpin" << int(Qt::ImhDigitsOnly);
  QTest::newRow("liquid density") << "liquidDensitySpin" << int(Qt::ImhDigitsOnly);
  QTest::newRow("liquid") << "liquidSpin" << int(Qt::ImhDigitsOnly);
}

void DialogTest::keyboardHints() {
  QFETCH(QString, name);
  QFETCH(int, numbers);

  showActive();
  QWidget* control = child(qPrintable(name));
  QVERIFY(control);
  control->setFocus(Qt::TabFocusReason);
  // The platform asks the focus object, as an input method does.
  QObject* focus = QGuiApplication::focusObject();
  // The diameter field holds the focus itself, a spin box through its line edit, so a descendant
  // counts as well.
  QVERIFY(focus == control || control->isAncestorOf(qobject_cast<QWidget*>(focus)));
  // The event carries the questions out and the answers back, so it is read after sending.
  QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
  QCoreApplication::sendEvent(focus, &query);
  QVERIFY(query.value(Qt::ImEnabled).toBool());
  const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
  // The two number hints are cut out together: a control carrying both, or the wrong one, compares
  // unequal.
  const auto numberHints = Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly;
  QCOMPARE(int(hints & numberHints), numbers);
  QVERIFY(hints.testFlag(Qt::ImhNoAutoUppercase));
  QVERIFY(hints.testFlag(Qt::ImhNoPredictiveText));
}

// What a screen reader gets: the six settings as a line edit and five spin
// boxes with their values and ranges.
void DialogTest::accessibleInterfaces_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("role");
  QTest::addColumn<QString>("accessibleName");
  QTest::addColumn<QString>("value");
  QTest::addColumn<int>("minimum");
  QTest::addColumn<int>("maximum");
  QTest::addColumn<int>("step");

  QTest::newRow("diameter")
      << "diameterEdit" << int(QAccessible::EditableText) << "Priemer [mm]" << "3.5" << 0 << 0 << 0;
  const int spin = int(QAccessible::SpinBox);
  QTest::newRow("distance") << "distanceSpin" << spin << "Dráha [cm]" << "40" << 10 << 100 << 5;
  QTest::newRow("tube") << "tubeSpin" << spin << "Priemer trubice [cm]" << "15" << 10 << 100 << 5;
  QTest::newRow("ball density")
      << "ballDensitySpin" << spin << "Hustota telesa [kg/m3]" << "2500" << 100 << 3000 << 50;
  QTest::newRow("liquid density")
      << "liquidDensitySpin" << spin << "Hustota kvapaliny [kg/m3]" << "1260" << 100 << 10000 << 50;
  QTest::newRow("liquid") << "liquidSpin" << spin << "Možnosti dyn. viskozity" << "1" << 1 << 18 << 1;
}

// Reads first and writes last. The order counts: the number past the range has to be read before
// the write through the interface limits the box.
void DialogTest::accessibleInterfaces() {
  QFETCH(QString, name);
  QFETCH(int, role);
  QFETCH(QString, accessibleName);
  QFETCH(QString, value);
  QFETCH(int, minimum);
  QFETCH(int, maximum);
  QFETCH(int, step);

  showActive();
  QWidget* control = child(qPrintable(name));
  QVERIFY(control);
  // Qt's accessibility cache keeps the interface, so it is not deleted here.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  QVERIFY(iface);
  QCOMPARE(int(iface->role()), role);
  QCOMPARE(iface->text(QAccessible::Name), accessibleName);
  QCOMPARE(iface->text(QAccessible::Value), value);

  QAccessibleValueInterface* range = iface->valueInterface();
  auto* spin = qobject_cast<SpinBox*>(control);
  // For the diameter the missing range is the expected result, and the test ends with it.
  if (!spin) {
    QVERIFY(!range);
    return;
  }
  QVERIFY(range);
  QCOMPARE(range->currentValue().toInt(), value.toInt());
  QCOMPARE(range->minimumValue().toInt(), minimum);
  QCOMPARE(range->maximumValue().toInt(), maximum);
  QCOMPARE(range->minimumStepSize().toInt(), step);

  // A number typed past the range reads as typed, as the box reads it.
  spin->setText(QString::number(maximum + 1));
  // The distance box now holds 101 with a maximum of 100, and both ways of asking must say 101.
  QCOMPARE(range->currentValue().toInt(), maximum + 1);
  QCOMPARE(iface->text(QAccessible::Value), QString::number(maximum + 1));
  // Set through the interface, the value is limited like any value written.
  range->setCurrentValue(maximum + 1000);
  // For the distance 1100 was written and 100 is kept.
  QCOMPARE(spin->value(), maximum);
  // The box is a window child the screen reader can reach from the dialog.
  QCOMPARE(iface->parent()->object(), dialog_.get());
  QVERIFY(iface->state().focusable);
}

// Two cases: called on the active dialog it must leave it visible and active, called behind
// another window it must bring it forward.
void DialogTest::showOnVisibleDialogActivatesIt() {
  showActive();
  dialog_->showAndActivate();
  QVERIFY(dialog_->isVisible());
  QVERIFY(dialog_->isActiveWindow());

  // Another window in front: Show brings the dialog back to the front.
  QWidget other;
  other.show();
  other.activateWindow();
  // The other window has to be active for real, or the activation that follows would prove
  // nothing.
  QVERIFY(QTest::qWaitForWindowActive(&other));
  QVERIFY(!dialog_->isActiveWindow());
  dialog_->showAndActivate();
  QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
  QVERIFY(dialog_->isVisible());
}

namespace {
// The ways to hide the dialog. The table stores them as int, which needs no metatype declaration,
// and the test casts them back.
enum class HideBy { OkClicked, ConfirmCalled, CloseBox, Escape };
}  // namespace

// OK limits a typed number before the dialog hides; the close box and Esc
// hide it with the number left as typed, and it keeps reading as typed.
void DialogTest::hidingLimitsOnlyThroughOk_data() {
  // The text column is what the box holds afterwards: the typed 999 becomes 100 where it is
  // limited and stays 999 where it is not.
  QTest::addColumn<int>("hideBy");
  QTest::addColumn<QString>("text");
  QTest::newRow("OK clicked") << int(HideBy::OkClicked) << "100";
  QTest::newRow("confirm called") << int(HideBy::ConfirmCalled) << "100";
  QTest::newRow("close box") << int(HideBy::CloseBox) << "999";
  QTest::newRow("Esc") << int(HideBy::Escape) << "999";
}

void DialogTest::hidingLimitsOnlyThroughOk() {
  QFETCH(int, hideBy);
  QFETCH(QString, text);

  showActive();
  QLineEdit* distance = ui_.distanceSpin->lineEdit();
  QTest::mouseClick(distance, Qt::LeftButton);
  distance->selectAll();
  QTest::keyClicks(distance, "999");
  QCOMPARE(dialog_->values().markDistance, 999);

  switch (HideBy(hideBy)) {
    case HideBy::OkClicked: QTest::mouseClick(ui_.okButton, Qt::LeftButton); break;
    case HideBy::ConfirmCalled: dialog_->confirm(); break;
    case HideBy::CloseBox: dialog_->close(); break;
    case HideBy::Escape: QTest::keyClick(distance, Qt::Key_Escape); break;
  }
  QVERIFY(!dialog_->isVisible());
  // The box keeps its text once the hidden dialog has lost the activation.
  QTRY_VERIFY(!dialog_->isActiveWindow());

  QCOMPARE(distance->text(), text);
  QCOMPARE(dialog_->values().markDistance, text.toInt());
}

void DialogTest::neverDestroyed() {
  QPointer<SettingsDialog> guard(dialog_.get());
  showActive();
  QVERIFY(!dialog_->testAttribute(Qt::WA_DeleteOnClose));
  dialog_->close();
  QTRY_VERIFY(!guard || !guard->isActiveWindow());
  // A dialog deleted on closing would go now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(guard);
  QVERIFY(!guard->isVisible());

  guard->showAndActivate();
  QVERIFY(guard->isVisible());
  QVERIFY(QTest::qWaitForWindowActive(guard.data()));
  guard->confirm();
  QTRY_VERIFY(!guard || !guard->isActiveWindow());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(guard);
  QVERIFY(!guard->isVisible());
  QCOMPARE(guard->values().markDistance, 40);
}

void DialogTest::enterInDiameterPressesNothing() {
  showActive();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), ui_.diameterEdit);
  QTest::keyClick(ui_.diameterEdit, Qt::Key_Return);
  QTest::keyClick(ui_.diameterEdit, Qt::Key_Enter, Qt::KeypadModifier);
  QVERIFY(dialog_->isVisible());
  QCOMPARE(QApplication::focusWidget(), ui_.diameterEdit);
  QCOMPARE(QString::fromStdString(dialog_->values().ballDiameter), QStringLiteral("3.5"));
}

// The keypad's Enter carries KeypadModifier, as from a real keyboard; a handler that accepted the
// key only without modifiers would miss it.
void DialogTest::enterOnFocusedOkHides_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::NoModifier);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void DialogTest::enterOnFocusedOkHides() {
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);

  showActive();
  QCOMPARE(QApplication::focusWidget(), ui_.okButton);
  QTest::keyClick(ui_.okButton, Qt::Key(key), modifiers);
  QVERIFY(!dialog_->isVisible());
}

int main(int argc, char* argv[]) { return runInApplication<DialogTest>(argc, argv); }

#include "settingsdialog_test.moc"
