// The main window as laid out: its controls on the screen (inside the
// window, none over another, every caption whole), their captions and fonts,
// the tab order, the keys that press its buttons, its icon.

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include "Fonts.h"
#include "MainWindowFixture.h"

namespace {

QString describe(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class MainFormTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void launchState() {
    QCOMPARE(mainWindow->windowTitle(), QStringLiteral("Kalvor"));
    // The whole window on the screen.
    const QRect available = mainWindow->screen()->availableGeometry();
    QVERIFY2(available.contains(mainWindow->frameGeometry()), qPrintable(describe(mainWindow->frameGeometry())));
    // The ball waits in the tube above the upper mark.
    const QRect ball = ui.ball->geometry();
    QVERIFY2(ui.tubeFrame->geometry().contains(ball), qPrintable(describe(ball)));
    QCOMPARE_LT(ball.bottom(), UpperMarkRow);
    // The tube's frame gives the rows at which the runs are drawn.
    QCOMPARE(ui.tubeFrame->scene(*ui.ball), tubeAsDrawn());
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("0.00"));
    QCOMPARE(ui.measurementList->toPlainText(), QStringLiteral("Memo1"));
    QVERIFY(!ui.fallTimer->isActive());
    QCOMPARE(ui.fallTimer->interval(), 100);
    QCOMPARE(QApplication::focusWidget(), ui.settingsButton);
    QVERIFY(!settingsDialog->isVisible());
    // Activation at launch draws the marks at the dialog's distance.
    const QImage image = mainWindow->grab().toImage();
    QVERIFY(isBlack(image, 130, UpperMarkRow));
    QVERIFY(isBlack(image, 130, LowerMarkRow));
    // Fixed size.
    QCOMPARE(mainWindow->minimumSize(), mainWindow->maximumSize());
    QVERIFY(!(mainWindow->windowFlags() & Qt::WindowMaximizeButtonHint));

    // A run falls in the ball's column, and the ball stopped at the end line,
    // below the tube's foot, is still inside the window.
    click(ui.startButton);
    for (int ticks = 0; ticks < 1000 && ui.fallTimer->isActive(); ++ticks) {
      tick();
      QCOMPARE(ui.ball->x(), ball.x());
    }
    QVERIFY(!ui.fallTimer->isActive());
    QVERIFY2(mainWindow->rect().contains(ui.ball->geometry()), qPrintable(describe(ui.ball->geometry())));
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");

    const QString courier = QStringLiteral("Courier New");
    const QString sans = QStringLiteral("MS Sans Serif");
    QTest::newRow("title") << "titleLabel" << "Viskozita" << courier << 27;
    QTest::newRow("tube") << "tubeFrame" << "" << sans << 11;
    QTest::newRow("ball") << "ball" << "" << sans << 11;
    QTest::newRow("Start") << "startButton" << "&Start" << sans << 11;
    QTest::newRow("Start/Stop") << "stopwatchButton" << "Start/Stop" << sans << 11;
    QTest::newRow("list") << "measurementList" << "Memo1" << sans << 11;
    QTest::newRow("stopwatch") << "stopwatchReading" << "0.00" << sans << 32;
    QTest::newRow("seconds") << "unitLabel" << "s" << sans << 32;
    QTest::newRow("Settings") << "settingsButton" << "&Nastavenia" << sans << 11;
    QTest::newRow("credit, first line")
        << "laboratoryLabel" << "Lab. fyziky" << sans << 11;
    QTest::newRow("credit, second line")
        << "programLabel" << "Kalvor 2026" << sans << 11;
    // The language box, below the credit, its foot level with the tube's.
    QTest::newRow("language") << "languageBox" << "" << sans << 11;
  }

  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);

    QWidget* control = mainWindow->findChild<QWidget*>(name);
    QVERIFY(control);
    control->ensurePolished();
    // The form's family, or where it is missing its metric twin, named as
    // the face that draws it.
    const QString face = control->font().family();
    QVERIFY2(face == family || QFont::substitutes(family).contains(face, Qt::CaseInsensitive), qPrintable(face));
    QCOMPARE(QFontInfo(control->font()).family(), face);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    // Shown, and wholly inside the window.
    QVERIFY(control->isVisible());
    QVERIFY2(mainWindow->rect().contains(control->geometry()), qPrintable(describe(control->geometry())));
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // A label is as wide and as high as its text: it shows all of it.
      QCOMPARE(label->text(), caption);
      const QFontMetrics metrics(label->font(), label);
      const int textWidth = metrics.horizontalAdvance(caption);
      QVERIFY2(textWidth <= label->width(),
               qPrintable(QStringLiteral("%1 > %2").arg(textWidth).arg(label->width())));
      QCOMPARE_LE(metrics.height(), label->height());
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      QCOMPARE(button->text(), caption);
      // The caption, its mnemonic's ampersand aside, within the button's room.
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      const QFontMetrics metrics(button->font(), button);
      const int needed = metrics.horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
      QVERIFY2(needed <= room.width(), qPrintable(QStringLiteral("%1 > %2").arg(needed).arg(room.width())));
      QCOMPARE_LE(metrics.height(), room.height());
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
      // The list's line within its visible part.
      QCOMPARE(memo->toPlainText(), caption);
      const int needed = QFontMetrics(memo->font(), memo).horizontalAdvance(caption);
      QCOMPARE_LE(needed, memo->viewport()->width());
    } else {
      QVERIFY(caption.isEmpty());
    }
  }

  // What the window shows: no control over another, but the ball, which
  // lies in the tube.
  void noControlOverAnother() {
    const QList<QWidget*> controls = mainWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE_GE(controls.size(), 11);
    for (QWidget* control : controls) {
      if (!control->isVisible() || control->isWindow()) continue;
      for (QWidget* other : controls) {
        if (other == control || !other->isVisible() || other->isWindow()) continue;
        if (control == ui.ball && other == ui.tubeFrame) continue;
        if (control == ui.tubeFrame && other == ui.ball) continue;
        QVERIFY2(!control->geometry().intersects(other->geometry()),
                 qPrintable(QStringLiteral("%1 %2 covers %3 %4")
                                .arg(control->objectName(), describe(control->geometry()), other->objectName(),
                                     describe(other->geometry()))));
      }
    }
  }

  // The settings dialog is built when it is first needed: the window shows,
  // draws its marks and runs on the form's values without it, and the
  // dialog, once opened, shows those values.
  void dialogBuiltWhenFirstOpened() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.findChild<SettingsDialog*>());
    const QImage image = window.grab().toImage();
    QVERIFY(isBlack(image, 130, UpperMarkRow));
    QVERIFY(isBlack(image, 130, LowerMarkRow));
    const MainWindowControls controls(&window);
    controls.startButton->click();
    QCOMPARE(listLines(window).size(), 2);
    QVERIFY(controls.fallTimer->isActive());
    QVERIFY(!window.findChild<SettingsDialog*>());

    controls.settingsButton->click();
    auto* dialog = window.findChild<SettingsDialog*>();
    QVERIFY(dialog);
    QCOMPARE(window.settingsDialog(), dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->values(), SettingsDialog::formValues());
  }

  // A form's window has its pixel size before the form makes its controls:
  // the list, which lays its text out as it is made, does so at the form's
  // size, not first at the default one (each size is a face loaded).
  void controlsAreMadeAtTheFormsPixelSize() {
    QWidget window;
    applyFontPixelSizeWhenSet(&window);
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif")});
    window.setFont(font);
    window.setProperty("fontPixelSize", 11);
    QPlainTextEdit list(&window);
    QCOMPARE(list.document()->defaultFont().pixelSize(), 11);
    // Set once, the window's size is the form's again after setupUi.
    window.setProperty("fontPixelSize", 13);
    QCOMPARE(window.font().pixelSize(), 11);
    applyFontPixelSizes(&window);
    QCOMPARE(list.font().pixelSize(), 13);
  }

  void tabOrder() {
    QCOMPARE(QApplication::focusWidget(), ui.settingsButton);
    // The language box comes last, after the form's own controls.
    const QList<QWidget*> order = {ui.startButton, ui.measurementList, ui.stopwatchButton, ui.languageBox,
                                   ui.settingsButton};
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
    QTRY_VERIFY(settingsDialog->isVisible());
  }

  void altAcceleratorsPressButtons() {
    // An accelerator presses its button visibly and clicks a moment later.
    QTest::keyClick(mainWindow->windowHandle(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(listLines(*mainWindow), (QStringList{"Memo1", "2.8 mm"}));
    QTest::keyClick(mainWindow->windowHandle(), Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(settingsDialog->isVisible());
  }

  // The icon at every size a window system may ask for: drawn (the tube's
  // glass in the middle, transparent corners), at the size asked.
  void iconAndDesktopEntry_data() {
    QTest::addColumn<int>("side");
    for (int side : {16, 24, 32, 48, 64, 128, 256, 512}) QTest::addRow("%d px", side) << side;
  }
  void iconAndDesktopEntry() {
    QFETCH(int, side);
    const QIcon icon = mainWindow->windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes().size(), 6);
    const QImage image = icon.pixmap(QSize(side, side)).toImage();
    QCOMPARE(image.size(), QSize(side, side));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    const QColor middle = image.pixelColor(side / 2, side / 2);
    // Grey with a touch of blue: red, green and blue in that order.
    QVERIFY2(middle.alpha() == 255 && middle.red() >= 100 && middle.red() <= 180 &&
                 middle.red() < middle.green() && middle.green() < middle.blue(),
             qPrintable(middle.name(QColor::HexArgb)));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("sk.kalvor.Kalvor"));
  }
};

int main(int argc, char* argv[]) { return runInApplication<MainFormTest>(argc, argv); }

#include "mainwindow_form_test.moc"
