// The click on Linux and the other desktops with a session bus: played with
// Qt Multimedia on the default sound output (PulseAudio, or PipeWire's
// PulseAudio server), and wanted while the AT-SPI bus says a screen reader
// runs, as Orca tells it when it starts.

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QMediaDevices>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <vector>

#include "Click.h"
#include "MarkSound.h"

namespace {

// The accessibility bus's launcher on the session bus, and its switch.
const QString kA11yService = QStringLiteral("org.a11y.Bus");
const QString kA11yPath = QStringLiteral("/org/a11y/bus");
const QString kStatusInterface = QStringLiteral("org.a11y.Status");
const QString kScreenReaderEnabled = QStringLiteral("ScreenReaderEnabled");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// How long a question to the bus may take before its answer is given up.
constexpr int kAskTimeoutMs = 2000;

// Whether a screen reader runs, as the AT-SPI bus last said. Asked without
// waiting, so the window never stops for the bus: when the answer comes it
// is kept, and a change that the bus announces is taken at once. One for
// the program, a child of the application object.
class ScreenReaderWatch : public QObject {
  Q_OBJECT
public:
  // The watch, made on first use; null before the application object.
  static ScreenReaderWatch* instance() {
    static QPointer<ScreenReaderWatch> watch;
    if (!watch && QCoreApplication::instance())
      watch = new ScreenReaderWatch(QCoreApplication::instance());
    return watch;
  }

  bool enabled() const { return enabled_; }

  // Asks the bus again, unless a question is still waiting for its answer.
  void refresh() {
    if (asking_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage question =
        QDBusMessage::createMethodCall(kA11yService, kA11yPath, kProperties, QStringLiteral("Get"));
    question << kStatusInterface << kScreenReaderEnabled;
    asking_ = true;
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(question, kAskTimeoutMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
      asking_ = false;
      const QDBusPendingReply<QDBusVariant> reply = *call;
      // No accessibility bus: no screen reader to be heard beside.
      enabled_ = reply.isValid() && reply.value().variant().toBool();
      call->deleteLater();
    });
  }

private slots:
  void propertiesChanged(const QString& interface, const QVariantMap& changed,
                         const QStringList& invalidated) {
    if (interface != kStatusInterface) return;
    if (changed.contains(kScreenReaderEnabled))
      enabled_ = changed.value(kScreenReaderEnabled).toBool();
    else if (invalidated.contains(kScreenReaderEnabled))
      refresh();
  }

private:
  explicit ScreenReaderWatch(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(kA11yService, kA11yPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    refresh();
  }

  bool enabled_ = false;
  bool asking_ = false;
};

// The sink's buffer. Qt hands PulseAudio 20 ms at a time, as long as that
// much room is left, and PulseAudio starts a stream once about two thirds of
// its buffer are full: a buffer of 60 ms or more reaches that before Qt
// stops for room. Its length does not delay the click: the stream starts
// with the click at its front as soon as the buffer has filled, which takes
// Qt a few turns of the event loop.
constexpr int kBufferMs = 120;

// The mark's click, followed by silence longer than the buffer, so that the
// click alone never leaves the buffer waiting to fill.
QByteArray Pcm(kalvor::Mark mark) {
  std::vector<std::int16_t> samples = kalvor::ClickSamples(mark);
  samples.resize(samples.size() + kalvor::ClickSampleRate * 2 * kBufferMs / 1000, 0);
  // The sound output takes the samples in the machine's byte order.
  return QByteArray(reinterpret_cast<const char*>(samples.data()),
                    static_cast<qsizetype>(samples.size() * sizeof samples[0]));
}

}  // namespace

// One sink on the default output, opened at the first click and again when
// the default output changes; each click restarts it on the mark's samples.
struct MarkSound::Player {
  const std::array<QByteArray, 2> pcm{Pcm(kalvor::Mark::Upper), Pcm(kalvor::Mark::Lower)};
  QBuffer source;
  QAudioDevice device;
  std::unique_ptr<QAudioSink> sink;

  void play(kalvor::Mark mark) {
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return;  // no sound output: nothing is heard
    if (!sink || output != device) {
      if (sink) sink->stop();
      QAudioFormat format;
      format.setSampleRate(kalvor::ClickSampleRate);
      format.setChannelCount(1);
      format.setSampleFormat(QAudioFormat::Int16);
      device = output;
      sink = std::make_unique<QAudioSink>(device, format);
      sink->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
    }
    sink->stop();
    source.close();
    source.setData(pcm[mark == kalvor::Mark::Upper ? 0 : 1]);
    source.open(QIODevice::ReadOnly);
    sink->start(&source);
  }
};

MarkSound::MarkSound(QObject* parent) : QObject(parent), player_(std::make_unique<Player>()) {
  // The bus is asked now, so the answer is there before the first mark.
  ScreenReaderWatch::instance();
}

MarkSound::~MarkSound() {
  if (player_->sink) player_->sink->stop();
}

bool MarkSound::wanted() {
  const ScreenReaderWatch* watch = ScreenReaderWatch::instance();
  return watch && watch->enabled();
}

void MarkSound::play(kalvor::Mark mark) {
  ScreenReaderWatch* watch = ScreenReaderWatch::instance();
  if (!watch) return;
  const bool on = watch->enabled();
  // For the next mark: the bus is asked again, in case a change went unannounced.
  watch->refresh();
  if (on) player_->play(mark);
}

#include "MarkSound_linux.moc"
