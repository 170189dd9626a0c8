// The screen reader on Linux and the other desktops with a session bus: it
// runs while the AT-SPI bus says so, as Orca tells it when it starts. The
// moments of a run are shown to it as notifications, as on every desktop
// (ScreenReader_desktop.cpp).

#include "ScreenReader.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>

namespace {

// The accessibility bus's launcher on the session bus, and its switch.
const QString A11yService = QStringLiteral("org.a11y.Bus");
const QString A11yPath = QStringLiteral("/org/a11y/bus");
const QString StatusInterface = QStringLiteral("org.a11y.Status");
const QString ScreenReaderEnabled = QStringLiteral("ScreenReaderEnabled");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// How long a question to the bus may take before its answer is given up.
constexpr int AskTimeoutMs = 2000;

// Whether a screen reader runs, as the AT-SPI bus last said. Asked without
// waiting, so the window never stops for the bus: when the answer comes it
// is kept, and a change that the bus announces is taken at once.
class AccessibilityBusStatus final : public QObject {
  Q_OBJECT
public:
  explicit AccessibilityBusStatus(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(A11yService, A11yPath, PropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    refresh();
  }

  bool screenReaderRuns() const { return running_; }

  // Asks the bus again, unless a question is still waiting for its answer.
  void refresh() {
    if (asking_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage question =
        QDBusMessage::createMethodCall(A11yService, A11yPath, PropertiesInterface, QStringLiteral("Get"));
    question << StatusInterface << ScreenReaderEnabled;
    asking_ = true;
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(question, AskTimeoutMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
      asking_ = false;
      const QDBusPendingReply<QDBusVariant> reply = *call;
      // No accessibility bus: no screen reader.
      setRunning(reply.isValid() && reply.value().variant().toBool());
      call->deleteLater();
    });
  }

signals:
  void screenReaderRunsChanged(bool running);

private slots:
  void propertiesChanged(const QString& interface, const QVariantMap& changed,
                         const QStringList& invalidated) {
    if (interface != StatusInterface) return;
    if (changed.contains(ScreenReaderEnabled))
      setRunning(changed.value(ScreenReaderEnabled).toBool());
    else if (invalidated.contains(ScreenReaderEnabled))
      refresh();
  }

private:
  void setRunning(bool running) {
    if (running == running_) return;
    running_ = running;
    emit screenReaderRunsChanged(running);
  }

  bool running_ = false;
  bool asking_ = false;
};

}  // namespace

struct ScreenReader::Platform {
  AccessibilityBusStatus* status;  // a child of the screen reader's object
};

// The bus is asked now, at start-up, so that its answer is there before the
// first mark.
ScreenReader::ScreenReader(QObject* parent)
    : QObject(parent), platform_(new Platform{new AccessibilityBusStatus(this)}) {
  connect(platform_->status, &AccessibilityBusStatus::screenReaderRunsChanged, this,
          &ScreenReader::runningChanged);
}

ScreenReader::~ScreenReader() = default;

bool ScreenReader::isRunning() const { return platform_->status->screenReaderRuns(); }

void ScreenReader::refresh() { platform_->status->refresh(); }

#include "ScreenReader_unix.moc"
