// The click on Linux and the other desktops with a session bus: played on
// the default sound output through PulseAudio's client library (PulseAudio,
// or PipeWire's PulseAudio server), and wanted while the AT-SPI bus says a
// screen reader runs, as Orca tells it when it starts. The library is loaded
// only once a screen reader is seen running.

#include <pulse/simple.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLibrary>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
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
      setEnabled(reply.isValid() && reply.value().variant().toBool());
      call->deleteLater();
    });
  }

signals:
  void enabledChanged(bool enabled);

private slots:
  void propertiesChanged(const QString& interface, const QVariantMap& changed,
                         const QStringList& invalidated) {
    if (interface != kStatusInterface) return;
    if (changed.contains(kScreenReaderEnabled))
      setEnabled(changed.value(kScreenReaderEnabled).toBool());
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

  void setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    emit enabledChanged(enabled);
  }

  bool enabled_ = false;
  bool asking_ = false;
};

// The click's samples and what follows them in one write: silence as long
// as the sound server's pre-buffer, so that the click is played whole
// before the stream runs dry and the server waits for the next one.
constexpr int kTrailMs = 20;

std::vector<std::int16_t> pcm(kalvor::Mark mark) {
  std::vector<std::int16_t> samples = kalvor::clickSamples(mark);
  samples.resize(samples.size() + kalvor::ClickSampleRate * kTrailMs / 1000, 0);
  return samples;
}

// PulseAudio's simple API (libpulse-simple), opened only when it is first
// needed: most students never hear the click, and their program maps no
// sound library at all. Its calls wait for the server, so they run on a
// thread of the output's own; the window only hands it the next click.
class PulseOutput {
public:
  // The output, or null where PulseAudio's client library is missing.
  static std::unique_ptr<PulseOutput> open() {
    auto output = std::unique_ptr<PulseOutput>(new PulseOutput);
    return output->resolve() ? std::move(output) : nullptr;
  }

  ~PulseOutput() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (stream_) free_(stream_);
  }

  // Plays the mark's click, cutting short a click still playing.
  void play(kalvor::Mark mark) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      next_ = &clicks_[mark == kalvor::Mark::Upper ? 0 : 1];
    }
    wake_.notify_one();
  }

private:
  PulseOutput() = default;

  bool resolve() {
    library_.setFileNameAndVersion(QStringLiteral("pulse-simple"), 0);
    if (!library_.load()) return false;
    new_ = reinterpret_cast<decltype(new_)>(library_.resolve("pa_simple_new"));
    write_ = reinterpret_cast<decltype(write_)>(library_.resolve("pa_simple_write"));
    flush_ = reinterpret_cast<decltype(flush_)>(library_.resolve("pa_simple_flush"));
    free_ = reinterpret_cast<decltype(free_)>(library_.resolve("pa_simple_free"));
    if (!new_ || !write_ || !flush_ || !free_) return false;
    thread_ = std::thread([this] { run(); });
    return true;
  }

  // Connects to the server at once, so that the first click waits for
  // nothing, and plays each click handed over. A server that is gone is
  // asked for again at the next click.
  void run() {
    connect();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return quit_ || next_; });
      if (quit_) return;
      const std::vector<std::int16_t>* samples = std::exchange(next_, nullptr);
      lock.unlock();
      if (!write(*samples)) {
        // The server went away, or restarted: once more on a new connection.
        if (stream_) free_(stream_);
        stream_ = nullptr;
        connect();
        write(*samples);
      }
      lock.lock();
    }
  }

  void connect() {
    if (stream_) return;
    pa_sample_spec sampleFormat{};
    sampleFormat.format = PA_SAMPLE_S16NE;
    sampleFormat.rate = kalvor::ClickSampleRate;
    sampleFormat.channels = 1;
    const auto bytes = [](int ms) {
      return static_cast<std::uint32_t>(kalvor::ClickSampleRate * ms / 1000 * sizeof(std::int16_t));
    };
    // The server's buffer holds a whole click with room to spare, so that a
    // write never waits; playing starts once the trail's worth has arrived,
    // and a click always arrives in one write.
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = bytes(4 * (kalvor::ClickMilliseconds + kTrailMs));
    buffer.prebuf = bytes(kTrailMs);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    stream_ = new_(nullptr, "Kalvor", PA_STREAM_PLAYBACK, nullptr, "Zvuk pri ryskách", &sampleFormat,
                   nullptr, &buffer, &error);
  }

  bool write(const std::vector<std::int16_t>& samples) {
    if (!stream_) return false;
    int error = 0;
    // What is left of the last click goes: the new one plays now.
    flush_(stream_, &error);
    return write_(stream_, samples.data(), samples.size() * sizeof samples[0], &error) == 0;
  }

  // The two clicks, made when the output is opened.
  const std::array<std::vector<std::int16_t>, 2> clicks_{pcm(kalvor::Mark::Upper),
                                                         pcm(kalvor::Mark::Lower)};
  QLibrary library_;
  decltype(&pa_simple_new) new_ = nullptr;
  decltype(&pa_simple_write) write_ = nullptr;
  decltype(&pa_simple_flush) flush_ = nullptr;
  decltype(&pa_simple_free) free_ = nullptr;

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  const std::vector<std::int16_t>* next_ = nullptr;  // under mutex_
  bool quit_ = false;                                 // under mutex_
  pa_simple* stream_ = nullptr;                       // the thread's alone
};

}  // namespace

// The output, opened when a screen reader is first seen running and kept
// from then on.
struct MarkSound::Player {
  std::unique_ptr<PulseOutput> output;
  bool tried = false;  // opening is not tried again where the library is missing

  void open() {
    if (tried) return;
    tried = true;
    output = PulseOutput::open();
  }

  void play(kalvor::Mark mark) {
    open();
    if (output) output->play(mark);
  }
};

MarkSound::MarkSound(QObject* parent) : QObject(parent), player_(std::make_unique<Player>()) {
  // The bus is asked now, so the answer is there before the first mark; once
  // it says a screen reader runs, the sound output is opened.
  ScreenReaderWatch* watch = ScreenReaderWatch::instance();
  if (!watch) return;
  connect(watch, &ScreenReaderWatch::enabledChanged, this, [this](bool on) {
    if (on) player_->open();
  });
  if (watch->enabled()) player_->open();
}

MarkSound::~MarkSound() = default;

bool MarkSound::wanted() {
  const ScreenReaderWatch* watch = ScreenReaderWatch::instance();
  return watch && watch->enabled();
}

void MarkSound::prepare() {}

void MarkSound::play(kalvor::Mark mark) {
  ScreenReaderWatch* watch = ScreenReaderWatch::instance();
  if (!watch) return;
  const bool on = watch->enabled();
  // For the next mark: the bus is asked again, in case a change went unannounced.
  watch->refresh();
  if (!on) return;
  player_->play(mark);
  emit played(mark);
}

#include "MarkSound_linux.moc"
