#pragma once
// The click heard when the drawn ball reaches a mark, for a student who times
// the fall by ear: a short tone with a quick attack that dies away, higher at
// the upper mark than at the lower one, so the two can be told apart. Every
// platform plays the same samples; the numbers are computed in double and
// rounded to the nearest, so they come out the same everywhere.

#include <cstdint>
#include <vector>

#include "Mark.h"

namespace kalvor {

// The rate every platform plays the click at: samples per second.
inline constexpr int ClickSampleRate = 44100;
// The click's length in milliseconds, the same at both marks.
inline constexpr int ClickMilliseconds = 40;

// The click's tone in Hz: 1760 at the upper mark, 880 (an octave lower) at
// the lower one; both come through a small laptop speaker.
int clickPitch(Mark mark);

// The click's samples, mono, signed 16 bits, at `sampleRate` samples per
// second: the mark's tone rising to its loudest within 2 ms, then dying away,
// and ending at zero.
std::vector<std::int16_t> clickSamples(Mark mark, int sampleRate = ClickSampleRate);

// A RIFF/WAVE file in memory holding the samples: the 44-byte header of an
// uncompressed PCM file (mono, 16 bits) and the samples, little-endian.
std::vector<std::uint8_t> waveFile(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace kalvor
