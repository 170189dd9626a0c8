// The click in a web browser: played with Web Audio, and wanted while the
// page's switch "sound at the marks" is on. The switch is the page's own (a
// screen reader in a browser cannot be asked about): it keeps its state in
// the page's local storage under kalvorZvukPriRyskach, "1" for on.
//
// One AudioContext for the page, made at the first click (a browser lets a
// page start one only after the student has used it, as pressing Start
// does; a context still suspended is resumed), the two clicks' AudioBuffers
// made once from the same samples as on the desktop, and a new
// AudioBufferSourceNode started for each click, as Web Audio wants.

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "Click.h"
#include "MarkSound.h"

namespace {

// Blocked storage (a browser's privacy settings, a sandboxed frame) reads as off.
EM_JS(int, kalvor_mark_sound_wanted, (), {
  try {
    return globalThis.localStorage.getItem("kalvorZvukPriRyskach") === "1" ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// Plays `count` samples at `address` (signed 16 bits, at `rate` a second),
// kept in the page as the buffer of click `which` (0 upper, 1 lower). A
// browser without Web Audio, or one that refuses it, plays nothing.
EM_JS(void, kalvor_mark_sound_play, (int which, const std::int16_t* address, int count, int rate), {
  try {
    var sound = Module["kalvorMarkSound"];
    if (!sound) {
      var AudioContextClass = globalThis.AudioContext || globalThis.webkitAudioContext;
      if (!AudioContextClass) return;
      sound = Module["kalvorMarkSound"] = { context: new AudioContextClass(), buffers: [] };
    }
    var context = sound.context;
    if (context.state === "suspended") context.resume().catch(function() {});
    var buffer = sound.buffers[which];
    if (!buffer) {
      buffer = context.createBuffer(1, count, rate);
      var channel = buffer.getChannelData(0);
      var first = address >> 1;
      for (var i = 0; i < count; i++) channel[i] = HEAP16[first + i] / 32768;
      sound.buffers[which] = buffer;
    }
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start();
  } catch (e) {
  }
});

}  // namespace

struct MarkSound::Player {
  const std::vector<std::int16_t> upper = kalvor::ClickSamples(kalvor::Mark::Upper);
  const std::vector<std::int16_t> lower = kalvor::ClickSamples(kalvor::Mark::Lower);

  void play(kalvor::Mark mark) const {
    const bool isUpper = mark == kalvor::Mark::Upper;
    const std::vector<std::int16_t>& samples = isUpper ? upper : lower;
    kalvor_mark_sound_play(isUpper ? 0 : 1, samples.data(), static_cast<int>(samples.size()),
                           kalvor::ClickSampleRate);
  }
};

MarkSound::MarkSound(QObject* parent) : QObject(parent), player_(std::make_unique<Player>()) {}

MarkSound::~MarkSound() = default;

bool MarkSound::wanted() { return kalvor_mark_sound_wanted() != 0; }

void MarkSound::play(kalvor::Mark mark) {
  if (wanted()) player_->play(mark);
}
