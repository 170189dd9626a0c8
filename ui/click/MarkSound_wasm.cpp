// The click in a web browser: played with Web Audio, and wanted while the
// page's switch "sound at the marks" is on. The switch is the click's own (a
// screen reader in a browser cannot be asked about), made by its page side in
// the screen reader's mirror: it keeps its state in the page's local storage
// under kalvorSoundAtMarks, "1" for on.
//
// One AudioContext for the page, made (or resumed, if the browser suspended
// it) inside the student's gestures: the press of Start and the switch turned
// on. Safari, the only engine on iPads and iPhones, lets a page's sound run
// only if it was started so; the first click comes later, from the fall's
// timer. The two clicks' AudioBuffers are made once from the same samples as
// on the desktop, and a new AudioBufferSourceNode started for each click, as
// Web Audio wants.

#include <cstdint>
#include <vector>

#include "Click.h"
#include "MarkSound.h"

// The page's side of the click (MarkSound_wasm.js).
extern "C" {
int kalvor_mark_sound_wanted();
void kalvor_mark_sound_open();
void kalvor_mark_sound_play(int which, const std::int16_t* address, int count, int rate);
}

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

MarkSound::MarkSound(QObject* parent) : QObject(parent), player_(std::make_unique<Player>()) {}

MarkSound::~MarkSound() = default;

bool MarkSound::switchedOn() { return kalvor_mark_sound_wanted() != 0; }

void MarkSound::openOutput() { kalvor_mark_sound_open(); }

void MarkSound::playOnPlatform(kalvor::Mark mark) { player_->play(mark); }
