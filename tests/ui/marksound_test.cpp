// The click at the marks on a machine where it cannot be heard: with no
// sound output (and, in a second run, with no session bus either) the ball
// passes both marks, the window goes on and no error box appears. Whether
// the click is wanted follows the screen reader's switch, set as a screen
// reader sets it: on Windows the system's screen reader flag (Narrator, NVDA
// and JAWS set it), elsewhere the AT-SPI bus's ScreenReaderEnabled (Orca
// sets it). CTest runs it in a session of its own (tests/in_session.sh) and
// with no session bus, each with a PulseAudio address where no server
// listens.

#include <QSignalSpy>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>
#include <QRegularExpression>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

#include "MainWindowFixture.h"
#include "MarkSound.h"

namespace {

// Whether the program can ask about a screen reader here: always on
// Windows; elsewhere when the session bus is there, as CTest says.
bool switchReachable() {
#ifdef Q_OS_WIN
  return true;
#else
  return qEnvironmentVariable("KALVOR_TEST_SESSION_BUS") != QLatin1String("none");
#endif
}

#ifdef Q_OS_WIN
bool screenReaderFlag() {
  BOOL on = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on;
}
// As a screen reader does while it runs; not written to the user's profile.
bool setScreenReader(bool on) {
  return SystemParametersInfoW(SPI_SETSCREENREADER, on ? TRUE : FALSE, nullptr, 0);
}
#else
bool screenReaderFlag() { return false; }  // the test's own bus starts with none
bool setScreenReader(bool on) {
  QDBusMessage set = QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
  set << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled")
      << QVariant::fromValue(QDBusVariant(on));
  return QDBusConnection::sessionBus().call(set, QDBus::Block, 10000).type() ==
         QDBusMessage::ReplyMessage;
}

// Whether PulseAudio's client library is mapped into the test's process.
bool soundLibraryMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return QString::fromUtf8(maps.readAll())
      .contains(QRegularExpression(QStringLiteral("/libpulse[^/\\n]*\\.so")));
}
#endif

}  // namespace

class MarkSoundTest : public MainWindowFixture {
  Q_OBJECT

  bool wasOn_ = false;

private slots:
  void initTestCase() {
    wasOn_ = screenReaderFlag();
#ifndef Q_OS_WIN
    // The environment is the one the test expects: a run that lost its bus
    // would pass for the wrong reason.
    QCOMPARE(QDBusConnection::sessionBus().isConnected(), switchReachable());
#endif
  }
  void cleanupTestCase() {
    if (switchReachable()) setScreenReader(wasOn_);
  }

#ifndef Q_OS_WIN
  // First of all: a program whose student needs no screen reader never
  // loads a sound library; once a screen reader starts, the sound output is
  // opened at once, before the first mark.
  void soundLibraryLoadedOnlyForAScreenReader() {
    QVERIFY(!soundLibraryMapped());
    MarkSound sound;
    // What must not happen gives nothing to wait for: a while in which a
    // library loaded by mistake would show.
    QTest::qWait(200);
    QVERIFY2(!soundLibraryMapped(), "a sound library was loaded with no screen reader running");
    if (!switchReachable()) {
      // Marks played with no bus to ask are not heard, and load nothing.
      sound.play(kalvor::Mark::Upper);
      QTest::qWait(200);
      QVERIFY(!soundLibraryMapped());
      return;
    }
    QVERIFY(setScreenReader(true));
    QTRY_VERIFY2(soundLibraryMapped(), "no sound library loaded with a screen reader running");
    QVERIFY(setScreenReader(false));
    QTRY_VERIFY(!MarkSound::wanted());
  }
#endif

  // While one MarkSound exists, from no screen reader running: a screen
  // reader starts; starts and stops; starts, stops and starts again. Whether
  // the click is wanted follows each change.
  void wantedFollowsTheScreenReader_data() {
    QTest::addColumn<QList<bool>>("switches");
    QTest::newRow("started") << QList<bool>{true};
    QTest::newRow("stopped") << QList<bool>{true, false};
    QTest::newRow("started again") << QList<bool>{true, false, true};
  }
  void wantedFollowsTheScreenReader() {
    QFETCH(QList<bool>, switches);
    MarkSound sound;
    QCOMPARE(setScreenReader(false), switchReachable());
    QTRY_VERIFY(!MarkSound::wanted());
    for (bool on : switches) {
      QCOMPARE(setScreenReader(on), switchReachable());
      QTRY_COMPARE(MarkSound::wanted(), on && switchReachable());
    }
  }

  // The window's marks played by the window's own click, where no sound
  // output answers.
  // Played: the two marks and the two clicks asked for at once after them,
  // when a screen reader runs; none when none runs or none can be asked about.
  void marksPassWithNoSoundOutput_data() {
    QTest::addColumn<bool>("screenReader");
    QTest::addColumn<int>("plays");
    QTest::newRow("screen reader running") << true << (switchReachable() ? 4 : 0);
    QTest::newRow("no screen reader") << false << 0;
  }
  void marksPassWithNoSoundOutput() {
    QFETCH(bool, screenReader);
    QFETCH(int, plays);
    auto* sound = mainWindow->findChild<MarkSound*>();
    QVERIFY(sound);
    QCOMPARE(setScreenReader(screenReader), switchReachable());
    QTRY_COMPARE(MarkSound::wanted(), screenReader && switchReachable());
    QSignalSpy played(sound, &MarkSound::played);
    QSignalSpy marks(mainWindow, &MainWindow::markReached);
    click(ui.startButton);
    for (int i = 0; i < 400 && marks.count() < 2; ++i) tick();
    QCOMPARE(marks.count(), 2);
    // Again at once, cutting the first click short.
    sound->play(kalvor::Mark::Upper);
    sound->play(kalvor::Mark::Lower);
    // A while in which a failing sound output would open an error box,
    // which must not come.
    QTest::qWait(500);
    QCOMPARE(played.count(), plays);
    QVERIFY(!openErrorBox());
    QVERIFY(mainWindow->isVisible());
  }
};

int main(int argc, char* argv[]) { return runInApplication<MarkSoundTest>(argc, argv); }

#include "marksound_test.moc"
