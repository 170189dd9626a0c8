// The click at the marks: its length, loudness, tone and quiet end, and the
// WAVE file that carries it, read back as a player reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "Click.h"

namespace kalvor {
namespace {

struct ClickCase {
  const char* name;
  Mark mark;
  double tone;  // Hz: what the student hears at this mark
  // FNV-1a of the WAVE file's bytes at 44100 Hz, taken on Linux (x86-64):
  // Windows and the browser run this table and must play the same bytes.
  // No sample comes within 0.00006 of a half, where a last bit of a
  // platform's sine or exponential could round it the other way.
  std::uint64_t digest;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

const ClickCase Clicks[] = {
    {"upper", Mark::Upper, 1760, 0xf96733847b002757},
    {"lower", Mark::Lower, 880, 0x1856f1eacd1866bd},
};

class ClickTest : public ::testing::TestWithParam<ClickCase> {
 protected:
  const std::vector<std::int16_t> samples = clickSamples(GetParam().mark);
  double seconds(std::size_t count) const { return static_cast<double>(count) / ClickSampleRate; }
};

// The power of one frequency in the samples (Goertzel's filter).
double powerAt(const std::vector<std::int16_t>& samples, double hz) {
  const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / ClickSampleRate);
  double previous = 0, beforeThat = 0;
  for (const std::int16_t sample : samples) {
    const double current = sample + coefficient * previous - beforeThat;
    beforeThat = previous;
    previous = current;
  }
  return previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat;
}

TEST_P(ClickTest, IsShort) {
  EXPECT_GE(seconds(samples.size()), 0.030);
  EXPECT_LE(seconds(samples.size()), 0.050);
}

// Loud enough to be heard over a laptop's fan, never at the full scale,
// where a sound card would clip it.
TEST_P(ClickTest, IsLoudWithoutClipping) {
  int peak = 0;
  std::size_t peakAt = 0;
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (std::abs(samples[i]) > peak) peak = std::abs(samples[i]), peakAt = i;
  EXPECT_GE(peak, 32767 / 2);
  EXPECT_LE(peak, 32767 * 9 / 10);
  // A quick attack: the loudest sample comes within the first 5 ms.
  EXPECT_LE(seconds(peakAt), 0.005);
}

// The tone, counted by its zero crossings, and the strongest of the
// frequencies a listener could confuse it with.
TEST_P(ClickTest, SoundsTheMarksTone) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  const double measured = crossings / 2.0 / seconds(samples.size());
  EXPECT_NEAR(measured, GetParam().tone, GetParam().tone * 0.03);

  const double own = powerAt(samples, GetParam().tone);
  for (const double other : {220.0, 440.0, 660.0, 880.0, 1320.0, 1760.0, 2640.0, 3520.0}) {
    if (other == GetParam().tone) continue;
    EXPECT_GT(own, 10 * powerAt(samples, other)) << other << " Hz";
  }
}

// It starts and ends at zero, and its last 5 ms are nearly silent: no step
// at either end that would sound as a second click.
TEST_P(ClickTest, StartsAndEndsInSilence) {
  EXPECT_EQ(samples.front(), 0);
  EXPECT_EQ(samples.back(), 0);
  const auto tail = samples.end() - ClickSampleRate * 5 / 1000;
  for (auto it = tail; it != samples.end(); ++it)
    EXPECT_LE(std::abs(*it), 32767 / 100) << "sample " << (it - samples.begin());
}

// The WAVE file's header, field by field, and its samples read back.
TEST_P(ClickTest, WaveFileCarriesTheSamples) {
  const std::vector<std::uint8_t> file = waveFile(samples, ClickSampleRate);
  ASSERT_EQ(file.size(), 44 + 2 * samples.size());
  const auto tag = [&](std::size_t at) { return std::string(file.begin() + at, file.begin() + at + 4); };
  const auto number = [&](std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | file[at + i];
    return value;
  };
  EXPECT_EQ(tag(0), "RIFF");
  EXPECT_EQ(number(4, 4), file.size() - 8);
  EXPECT_EQ(tag(8), "WAVE");
  EXPECT_EQ(tag(12), "fmt ");
  EXPECT_EQ(number(16, 4), 16u);  // the format chunk's size
  EXPECT_EQ(number(20, 2), 1u);   // PCM
  EXPECT_EQ(number(22, 2), 1u);   // mono
  EXPECT_EQ(number(24, 4), 44100u);
  EXPECT_EQ(number(28, 4), 44100u * 2);  // bytes a second
  EXPECT_EQ(number(32, 2), 2u);          // bytes a frame
  EXPECT_EQ(number(34, 2), 16u);         // bits a sample
  EXPECT_EQ(tag(36), "data");
  EXPECT_EQ(number(40, 4), 2 * samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    ASSERT_EQ(static_cast<std::int16_t>(number(44 + 2 * i, 2)), samples[i]) << "sample " << i;
}

TEST_P(ClickTest, SameBytesOnEveryPlatform) {
  std::uint64_t digest = 14695981039346656037u;
  for (const std::uint8_t byte : waveFile(samples, ClickSampleRate)) {
    digest ^= byte;
    digest *= 1099511628211u;
  }
  EXPECT_EQ(digest, GetParam().digest) << std::hex << "0x" << digest;
}

INSTANTIATE_TEST_SUITE_P(Marks, ClickTest, ::testing::ValuesIn(Clicks),
                         [](const auto& info) { return std::string(info.param.name); });

// Told apart by ear: the upper mark's tone is higher, by at least a fifth.
TEST(ClickPitchTest, UpperMarkSoundsClearlyHigher) {
  EXPECT_GE(clickPitch(Mark::Upper), clickPitch(Mark::Lower) * 3 / 2);
}

// Another rate gives as long a click; no rate gives no samples.
TEST(ClickSamplesTest, FollowTheRate) {
  EXPECT_EQ(clickSamples(Mark::Upper, 48000).size(), 48000u * ClickMilliseconds / 1000);
  EXPECT_TRUE(clickSamples(Mark::Upper, 0).empty());
}

}  // namespace
}  // namespace kalvor
