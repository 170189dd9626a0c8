// The program goes on after an error in any handler or event, showing it in
// an error box, and ends when its main window is closed.

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <stdexcept>

#include "MainWindowFixture.h"

namespace {

class Thrower : public QObject {
public:
  explicit Thrower(const char* message = "Pokazená udalosť") : message_(message) {}
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error(message_);
    return QObject::event(e);
  }

private:
  const char* message_;
};

}  // namespace

class ApplicationTest : public MainWindowFixture {
  Q_OBJECT

private slots:
  void failingHandlerShowsErrorAndProgramGoesOn() {
    click(ui.startButton);
    clock.fail = true;
    QTest::mouseClick(ui.stopwatchButton, Qt::LeftButton);
    // Shown once the event loop is back from the failed press.
    QTRY_VERIFY(openErrorBox());
    QMessageBox* box = openErrorBox();
    QVERIFY(box->text().contains(QStringLiteral("Hodiny")));
    // The failing timer stays on, and repeated failures do not pile up boxes:
    // three more ticks fail while the box is open.
    QSignalSpy ticks(ui.fallTimer, &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 3);
    QVERIFY(ui.fallTimer->isActive());
    int boxes = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(w) && w->isVisible()) ++boxes;
    QCOMPARE(boxes, 1);

    // The failed ticks moved nothing; the first good one moves the ball on.
    closeErrorBoxes();
    clock.fail = false;
    const int before = ui.ball->y();
    QCOMPARE(before, 40);
    tick();
    QVERIFY2(ui.ball->y() > before, qPrintable(QStringLiteral("row %1 after %2").arg(ui.ball->y()).arg(before)));
    QVERIFY(!openErrorBox());
  }

  void errorInAnyEventIsCaught() {
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_VERIFY(openErrorBox());
    QVERIFY(openErrorBox()->text().contains(QStringLiteral("Pokazená")));
  }

  // An error's text may quote what a student typed: the box shows it, and a
  // screen reader reads it, as it is, never as markup.
  void errorTextShownAsItIs() {
    const QString text = QStringLiteral("Pole <b>x</b> &amp; <i>y");
    Thrower thrower("Pole <b>x</b> &amp; <i>y");
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_VERIFY(openErrorBox());
    auto* label = openErrorBox()->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
    QVERIFY(read);
    QCOMPARE(read->text(QAccessible::Name), text);
  }

  void closingMainWindowEndsProgramWhileSettingsOpen() {
    click(ui.settingsButton);
    QTRY_COMPARE(QGuiApplication::focusWindow(), settingsDialog->windowHandle());
    QTimer::singleShot(0, mainWindow, [this] { mainWindow->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // not ended: fail
    QCOMPARE(QApplication::exec(), 0);
  }
};

int main(int argc, char* argv[]) { return runInApplication<ApplicationTest>(argc, argv); }

#include "application_test.moc"
