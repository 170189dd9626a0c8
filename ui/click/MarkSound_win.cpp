// The click on Windows: played by the Windows API's PlaySound from a WAVE
// file in memory, and wanted while a screen reader runs (as the system's flag
// says).

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

#include "Click.h"
#include "MarkSound.h"

// The two clicks as WAVE files. PlaySound reads a file in memory while it
// plays, so the bytes live as long as the player, and the player stops any
// click before they go.
struct MarkSound::Player {
  const std::vector<std::uint8_t> upper =
      kalvor::waveFile(kalvor::clickSamples(kalvor::Mark::Upper), kalvor::ClickSampleRate);
  const std::vector<std::uint8_t> lower =
      kalvor::waveFile(kalvor::clickSamples(kalvor::Mark::Lower), kalvor::ClickSampleRate);

  ~Player() { PlaySoundW(nullptr, nullptr, 0); }

  void play(kalvor::Mark mark) const {
    const std::vector<std::uint8_t>& file = mark == kalvor::Mark::Upper ? upper : lower;
    // SND_NODEFAULT: with no sound device nothing at all is heard, not the
    // system's default sound. A new click cuts the one still playing.
    PlaySoundW(reinterpret_cast<LPCWSTR>(file.data()), nullptr,
               SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
  }
};

MarkSound::MarkSound(QObject* parent) : QObject(parent), player_(std::make_unique<Player>()) {}

MarkSound::~MarkSound() = default;

bool MarkSound::switchedOn() { return false; }

void MarkSound::openOutput() {}

void MarkSound::playOnPlatform(kalvor::Mark mark) { player_->play(mark); }
