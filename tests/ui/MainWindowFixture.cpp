#include "MainWindowFixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>

void MainWindowFixture::Tick(std::int32_t advanceMs) {
  clock.ms += advanceMs;
  form1->Timer1Timer();
}

void MainWindowFixture::init() {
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

void MainWindowFixture::cleanup() {
  CloseErrorBoxes();
  delete form1;
  form1 = nullptr;
  form2 = nullptr;
}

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

void SetSpinText(QWidget* spin, const QString& text) {
  auto* edit = spin->findChild<QLineEdit*>();
  QVERIFY(edit);
  edit->setText(text);
}

bool IsBlack(const QImage& image, int x, int y) {
  return image.pixelColor(x, y) == QColor(Qt::black);
}

QImage OnScreen(QWidget* window) {
  return window->screen()->grabWindow(window->winId()).toImage();
}
