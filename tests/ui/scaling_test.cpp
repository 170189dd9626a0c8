// The window drawn at a screen scale of QT_SCALE_FACTOR: controls, fonts, the
// ball and the marks all grow together.

#include <QLabel>
#include <QTest>

#include <cmath>

#include "Application.h"
#include "Data.h"
#include "Fonts.h"
#include "Main.h"

namespace {

bool IsBlack(const QImage& image, int x, int y) {
  return image.pixelColor(x, y) == QColor(Qt::black);
}

// The rows of one column that are black.
QList<int> BlackRows(const QImage& image, int x) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y)
    if (IsBlack(image, x, y)) rows << y;
  return rows;
}

}  // namespace

class ScalingTest : public QObject {
  Q_OBJECT
private slots:
  void everythingScalesTogether() {
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    QVERIFY(factor >= 1);
    TForm1 form1;
    auto* form2 = new TForm2(&form1);
    form1.SetSettings(form2);
    form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form1));
    form1.DrawMarks();
    QCOMPARE(form1.devicePixelRatio(), factor);

    const QImage image = form1.grab().toImage();
    QCOMPARE(image.size(), form1.size() * factor);

    // Marks one logical pixel thick at 110 and 350, seen between the
    // tube's walls where nothing else is drawn.
    const int column = qRound(200 * factor);
    const int thickness = qRound(factor);
    QList<int> expected;
    for (int logical : {110, 350})
      for (int i = 0; i < thickness; ++i) expected << qRound(logical * factor) + i;
    QCOMPARE(BlackRows(image, column), expected);

    // The ball, 10 logical pixels across, at 170, 44.
    QList<int> ballRows = BlackRows(image, qRound(175 * factor));
    ballRows.removeIf([&](int y) { return y >= 100 * factor; });  // the marks
    QVERIFY(!ballRows.isEmpty());
    QVERIFY(std::abs(ballRows.front() - 44 * factor) <= 1);
    QVERIFY(std::abs(ballRows.back() - (54 * factor - 1)) <= 1);

    // The stopwatch's font grows with the screen.
    const QFontMetricsF metrics(form1.Label2->font(), &form1);
    QVERIFY(metrics.height() >= 30);
    const QImage label = form1.Label2->grab().toImage();
    QCOMPARE(label.height(), qRound(37 * factor));
  }
};

int main(int argc, char* argv[]) {
  Application application(argc, argv);
  InstallFontSubstitutes();
  ScalingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "scaling_test.moc"
