// The click in a web browser: played with Web Audio, and wanted while the
// page's switch "sound at the marks" is on. The switch is the page's own (a
// screen reader in a browser cannot be asked about): it keeps its state in
// the page's local storage under kalvorZvukPriRyskach, "1" for on.
//
// One AudioContext for the page, made (or resumed, if the browser suspended
// it) inside the student's gestures: the press of Start and the switch turned
// on. Safari, the only engine on iPads and iPhones, lets a page's sound run
// only if it was started so; the first click comes later, from the fall's
// timer. The two clicks' AudioBuffers are made once from the same samples as
// on the desktop, and a new AudioBufferSourceNode started for each click, as
// Web Audio wants.

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "Click.h"
#include "MarkSound.h"

namespace {

// Defines the page's side of the click, on Module:
// - kalvorMarkSoundWanted(): whether the switch is on, from the page's local
//   storage; blocked storage (a browser's privacy settings, a sandboxed
//   frame) reads as off;
// - kalvorMarkSoundSwitch(on): the switch turned on or off by the student,
//   remembered, and on, the sound opened in that gesture;
// - kalvorMarkSoundOpen(): the page's sound, its context made or resumed, or
//   null in a browser without Web Audio, or one that refuses it.
EM_JS(void, kalvor_mark_sound_define, (), {
  var key = "kalvorZvukPriRyskach";
  Module["kalvorMarkSoundWanted"] = function() {
    try {
      return globalThis.localStorage.getItem(key) === "1";
    } catch (e) {
      return false;
    }
  };
  Module["kalvorMarkSoundSwitch"] = function(on) {
    try {
      globalThis.localStorage.setItem(key, on ? "1" : "0");
    } catch (e) {
    }
    if (on) Module["kalvorMarkSoundOpen"]();
  };
  Module["kalvorMarkSoundOpen"] = function() {
    try {
      var sound = Module["kalvorMarkSound"];
      if (!sound) {
        var AudioContextClass = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!AudioContextClass) return null;
        sound = Module["kalvorMarkSound"] = { context: new AudioContextClass(), buffers: [] };
      }
      if (sound.context.state !== "running") sound.context.resume().catch(function() {});
      return sound;
    } catch (e) {
      return null;
    }
  };
});

EM_JS(int, kalvor_mark_sound_wanted, (), { return Module["kalvorMarkSoundWanted"]() ? 1 : 0; });

EM_JS(void, kalvor_mark_sound_open, (), { Module["kalvorMarkSoundOpen"](); });

// Plays `count` samples at `address` (signed 16 bits, at `rate` a second),
// kept in the page as the buffer of click `which` (0 upper, 1 lower). A
// browser without Web Audio, or one that refuses it, plays nothing.
EM_JS(void, kalvor_mark_sound_play, (int which, const std::int16_t* address, int count, int rate), {
  try {
    var sound = Module["kalvorMarkSoundOpen"]();
    if (!sound) return;
    var context = sound.context;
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

// The page's side, defined once, before its first use.
void definePageSide() {
  static const bool defined = (kalvor_mark_sound_define(), true);
  Q_UNUSED(defined);
}

}  // namespace

struct MarkSound::Player {
  const std::vector<std::int16_t> upper = kalvor::clickSamples(kalvor::Mark::Upper);
  const std::vector<std::int16_t> lower = kalvor::clickSamples(kalvor::Mark::Lower);

  void play(kalvor::Mark mark) const {
    const bool isUpper = mark == kalvor::Mark::Upper;
    const std::vector<std::int16_t>& samples = isUpper ? upper : lower;
    kalvor_mark_sound_play(isUpper ? 0 : 1, samples.data(), static_cast<int>(samples.size()),
                           kalvor::ClickSampleRate);
  }
};

MarkSound::MarkSound(QObject* parent) : QObject(parent), player_(std::make_unique<Player>()) {
  definePageSide();
}

MarkSound::~MarkSound() = default;

bool MarkSound::wanted() {
  definePageSide();
  return kalvor_mark_sound_wanted() != 0;
}

void MarkSound::prepare() {
  if (wanted()) kalvor_mark_sound_open();
}

void MarkSound::play(kalvor::Mark mark) {
  if (!wanted()) return;
  player_->play(mark);
  emit played(mark);
}
