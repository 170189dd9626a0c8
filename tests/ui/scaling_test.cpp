// The window drawn at a screen scale of QT_SCALE_FACTOR: controls, fonts, the
// ball and the marks all grow together.

#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <QtMath>

#include <algorithm>
#include <cmath>

#include "Controls.h"
#include "FakeClock.h"
#include "Language.h"
#include "MainWindow.h"
#include "RunInApplication.h"
#include "SettingsDialog.h"

namespace {

bool isBlack(const QImage& image, int x, int y) {
  return image.pixelColor(x, y) == QColor(Qt::black);
}

// The rows of one column that are black.
QList<int> blackRows(const QImage& image, int x) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y)
    if (isBlack(image, x, y)) rows << y;
  return rows;
}

// The whole text of a label lies within the label.
void verifyFits(QLabel* label, const QString& what) {
  const int width = label->width();
  const QFontMetrics metrics(label->font(), label);
  QVERIFY2(metrics.horizontalAdvance(label->text()) <= width,
           qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, the label is %4 px")
                          .arg(what, label->text())
                          .arg(metrics.horizontalAdvance(label->text()))
                          .arg(width)));
  QVERIFY2(label->sizeHint().width() <= width, qPrintable(what));
  QCOMPARE_LE(metrics.height(), label->height());
}

// The stopwatch reading, number and unit, lies in the column left of the
// tube, the unit after the number and clear of it, both whole; on the screen
// nothing of them reaches into the tube.
void verifyReadingInColumn(const MainWindow& mainWindow, const QString& what) {
  const MainWindowControls ui(&mainWindow);
  const QRect number = ui.stopwatchReading->geometry();
  const QRect unit = ui.unitLabel->geometry();
  const int columnEnd = ui.tubeFrame->x();
  const QString where = QStringLiteral("%1: number %2..%3, unit %4..%5, column ends at %6")
                            .arg(what)
                            .arg(number.left())
                            .arg(number.right())
                            .arg(unit.left())
                            .arg(unit.right())
                            .arg(columnEnd);
  QVERIFY2(number.left() >= 0 && number.right() < unit.left(), qPrintable(where));
  QVERIFY2(unit.right() < columnEnd, qPrintable(where));
  QCOMPARE(ui.unitLabel->font().pixelSize(), ui.stopwatchReading->font().pixelSize());
  // Every digit drawn: the text's ink lies inside its label.
  for (const QLabel* label : {ui.stopwatchReading, ui.unitLabel}) {
    const QRect ink = QFontMetrics(label->font(), label).tightBoundingRect(label->text());
    QVERIFY2(ink.left() >= 0 && ink.right() < label->width(),
             qPrintable(where + QStringLiteral(", ink of \"%1\" %2..%3 in %4 px")
                                    .arg(label->text())
                                    .arg(ink.left())
                                    .arg(ink.right())
                                    .arg(label->width())));
  }
  // Just inside the tube, the display's rows look as the tube does above
  // them: no stroke of a digit or of the "s" reaches in.
  const QImage image = const_cast<MainWindow&>(mainWindow).grab().toImage();
  const qreal factor = image.devicePixelRatio();
  const int insideX = qRound((columnEnd + 4) * factor);
  const QColor tube = image.pixelColor(insideX, qRound(250 * factor));
  for (int y = qRound(number.top() * factor); y < qRound((number.bottom() + 1) * factor); ++y)
    QVERIFY2(image.pixelColor(insideX, y) == tube, qPrintable(where));
}

}  // namespace

class ScalingTest : public QObject {
  Q_OBJECT
private slots:
  void everythingScalesTogether() {
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    QCOMPARE_GE(factor, 1);
    MainWindow mainWindow;
    const MainWindowControls ui(&mainWindow);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // The ratio as Qt keeps it: to a 65 536th.
    QCOMPARE_LE(std::abs(mainWindow.devicePixelRatio() - factor), 1.0 / 65536);

    const QImage image = mainWindow.grab().toImage();
    QCOMPARE(image.size(), mainWindow.size() * factor);

    // Marks one logical pixel thick at their rows, seen between the
    // tube's walls where nothing else is drawn: whole device rows, as many
    // as the scale has to the pixel (one more or one fewer where the row's
    // edges fall between device rows), where the row is.
    const int column = qRound(200 * factor);
    QList<QPair<int, int>> runs;  // first row, rows
    for (int y : blackRows(image, column)) {
      if (!runs.isEmpty() && runs.back().first + runs.back().second == y) ++runs.back().second;
      else runs.append({y, 1});
    }
    QCOMPARE(runs.size(), 2);
    for (int i = 0; i < 2; ++i) {
      const int logical = i == 0 ? UpperMarkRow : LowerMarkRow;
      const QString where = QStringLiteral("the mark at %1: %2 rows from %3").arg(logical).arg(runs[i].second).arg(runs[i].first);
      QVERIFY2(std::abs(runs[i].first - logical * factor) <= 1, qPrintable(where));
      QVERIFY2(runs[i].second >= qFloor(factor) && runs[i].second <= qCeil(factor), qPrintable(where));
    }

    // The ball, 10 logical pixels across, at 170, 44.
    QList<int> ballRows = blackRows(image, qRound(175 * factor));
    ballRows.removeIf([&](int y) { return y >= 100 * factor; });  // the marks
    QVERIFY(!ballRows.isEmpty());
    // Its first and last wholly black rows, within one of its pixels of its
    // edges (the smoothed edge is grey).
    QCOMPARE_LE(std::abs(ballRows.front() - 44 * factor), std::max(1.0, factor));
    QCOMPARE_LE(std::abs(ballRows.back() - (54 * factor - 1)), std::max(1.0, factor));
    // Round: as high as it is wide, its first and last rows chords of the
    // same length, not a row of the circle's middle cut off by the
    // control's edge.
    const auto blackInRow = [&](int y) {
      int count = 0;
      for (int x = qFloor(168 * factor); x < qCeil(182 * factor); ++x) count += isBlack(image, x, y);
      return count;
    };
    int widest = 0;
    for (int y : ballRows) widest = std::max(widest, blackInRow(y));
    const QString chords = QStringLiteral("rows %1..%2: %3, %4 of the widest %5")
                               .arg(ballRows.front())
                               .arg(ballRows.back())
                               .arg(blackInRow(ballRows.front()))
                               .arg(blackInRow(ballRows.back()))
                               .arg(widest);
    QVERIFY2(std::abs(blackInRow(ballRows.front()) - blackInRow(ballRows.back())) <= 1 &&
                 std::abs(ballRows.back() - ballRows.front() + 1 - widest) <= 1,
             qPrintable(chords));

    // The stopwatch's font grows with the screen.
    const QFontMetricsF metrics(ui.stopwatchReading->font(), &mainWindow);
    QCOMPARE_GE(metrics.height(), 30);
    const QImage label = ui.stopwatchReading->grab().toImage();
    QCOMPARE(label.height(), qRound(37 * factor));
  }

  // The stopwatch display grows with its text, its left edge staying put:
  // the running time and the measured interval are shown in full.
  void stopwatchTextFits_data() {
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<QString>("shown");
    QTest::addRow("0.00 s") << 0 << "0.00";
    QTest::addRow("9.99 s") << 9'990 << "9.99";
    QTest::addRow("10.00 s") << 10'000 << "10.00";
    QTest::addRow("14.23 s, a default run") << 14'230 << "14.23";
    QTest::addRow("99.99 s") << 99'990 << "99.99";
    QTest::addRow("123.45 s") << 123'450 << "123.45";
    QTest::addRow("1 000.00 s") << 1'000'000 << "1000.00";
    QTest::addRow("86 399.99 s, the longest") << 86'399'990 << "86399.99";
  }
  void stopwatchTextFits() {
    QFETCH(int, intervalMs);
    QFETCH(QString, shown);
    FakeClock clock;
    MainWindow mainWindow;
    SettingsDialog* settingsDialog = mainWindow.settingsDialog();
    mainWindow.setClock(&clock);
    const MainWindowControls ui(&mainWindow);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    const QPoint left = ui.stopwatchReading->pos();

    click(ui.startButton);
    click(ui.stopwatchButton);
    clock.ms += intervalMs;
    fire(ui.fallTimer);  // the running display
    QCOMPARE(ui.stopwatchReading->text(), shown);
    verifyFits(ui.stopwatchReading, QStringLiteral("running"));
    verifyReadingInColumn(mainWindow, QStringLiteral("running"));
    click(ui.stopwatchButton);  // the measured interval
    QCOMPARE(ui.stopwatchReading->text(), shown);
    verifyFits(ui.stopwatchReading, QStringLiteral("measured"));
    verifyReadingInColumn(mainWindow, QStringLiteral("measured"));
    // A screen reader reads the value, whatever size it is shown at.
    QCOMPARE(QAccessible::queryAccessibleInterface(ui.stopwatchReading)->text(QAccessible::Name), shown);
    QCOMPARE(ui.stopwatchReading->pos(), left);
    QCOMPARE(ui.stopwatchReading->pos(), QPoint(10, 272));

    // And it narrows again with a shorter text at the next Start.
    click(ui.startButton);
    fire(ui.fallTimer);
    QCOMPARE(ui.stopwatchReading->text(), QStringLiteral("0.00"));
    verifyFits(ui.stopwatchReading, QStringLiteral("after a new Start"));
    verifyReadingInColumn(mainWindow, QStringLiteral("after a new Start"));
    // Back at the laid-out size and place.
    QCOMPARE(ui.stopwatchReading->font().pixelSize(), 32);
    QCOMPARE(ui.unitLabel->pos(), QPoint(96, 272));
    QCOMPARE_LE(ui.stopwatchReading->width(), QFontMetrics(ui.stopwatchReading->font()).horizontalAdvance("0.00") + 2);

    // The other labels of both windows show their whole captions too.
    for (QLabel* label : mainWindow.findChildren<QLabel*>()) verifyFits(label, label->objectName());
    for (QLabel* label : settingsDialog->findChildren<QLabel*>()) verifyFits(label, label->objectName());
  }

  void everyTextFits_data() {
    QTest::addColumn<QString>("language");
    for (const Language& language : languages()) QTest::addRow("%s", qPrintable(language.code)) << language.code;
  }

  // In every language, at every scale, each caption shows whole: a label's
  // text within the label, the label within the window and clear of the
  // controls beside it; a button's caption and each language's name in the
  // language box within their room.
  void everyTextFits() {
    QFETCH(QString, language);
    QVERIFY(Translations::instance()->show(language));
    MainWindow mainWindow;
    SettingsDialog* settingsDialog = mainWindow.settingsDialog();
    mainWindow.show();
    settingsDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QVERIFY(QTest::qWaitForWindowExposed(settingsDialog));
    for (QWidget* window : {static_cast<QWidget*>(&mainWindow), static_cast<QWidget*>(settingsDialog)}) {
      const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      for (QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QString what = language + QLatin1Char(' ') + label->objectName();
        verifyFits(label, what);
        QVERIFY2(label->x() >= 0 && label->geometry().right() < window->width(), qPrintable(what));
        for (QWidget* control : controls) {
          if (qobject_cast<QLabel*>(control) || control == label) continue;
          QVERIFY2(!control->geometry().intersects(label->geometry()),
                   qPrintable(what + QStringLiteral(" covers ") + control->objectName()));
        }
      }
      for (QPushButton* button : window->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QString caption = button->text();
        caption.remove(QLatin1Char('&'));
        const int needed = QFontMetrics(button->font(), button).horizontalAdvance(caption);
        QVERIFY2(needed <= room.width(), qPrintable(QStringLiteral("%1 %2: \"%3\" needs %4 px, has %5")
                                                        .arg(language, button->objectName(), caption)
                                                        .arg(needed)
                                                        .arg(room.width())));
      }
    }
    auto* languageBox = mainWindow.findChild<QComboBox*>(QStringLiteral("languageBox"));
    QVERIFY(languageBox);
    QStyleOptionComboBox option;
    option.initFrom(languageBox);
    const QRect room =
        languageBox->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, languageBox);
    for (int i = 0; i < languageBox->count(); ++i) {
      const int needed = QFontMetrics(languageBox->font(), languageBox).horizontalAdvance(languageBox->itemText(i));
      QVERIFY2(needed <= room.width(), qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                                      .arg(languageBox->itemText(i))
                                                      .arg(needed)
                                                      .arg(room.width())));
    }
    QVERIFY(Translations::instance()->show(QStringLiteral("sk")));
  }
};

int main(int argc, char* argv[]) { return runInApplication<ScalingTest>(argc, argv); }

#include "scaling_test.moc"
