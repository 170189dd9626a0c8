// The click on Linux and the other desktops with a session bus: played on
// the default sound output through PulseAudio's client library (PulseAudio,
// or PipeWire's PulseAudio server), and wanted while a screen reader runs
// (as the AT-SPI bus says). The library is loaded only
// once a screen reader is seen running.

#include <pulse/simple.h>

#include <QLibrary>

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

// The click's samples and what follows them in one write: silence as long
// as the sound server's pre-buffer, so that the click is played whole
// before the stream runs dry and the server waits for the next one.
constexpr int TrailMs = 20;

std::vector<std::int16_t> pcm(kalvor::Mark mark) {
  std::vector<std::int16_t> samples = kalvor::clickSamples(mark);
  samples.resize(samples.size() + kalvor::ClickSampleRate * TrailMs / 1000, 0);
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
    buffer.tlength = bytes(4 * (kalvor::ClickMilliseconds + TrailMs));
    buffer.prebuf = bytes(TrailMs);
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
  openWhenScreenReaderRuns();
}

MarkSound::~MarkSound() = default;

bool MarkSound::switchedOn() { return false; }

void MarkSound::openOutput() { player_->open(); }

void MarkSound::playOnPlatform(kalvor::Mark mark) { player_->play(mark); }
