#include "Click.h"

#include <cmath>
#include <numbers>

namespace kalvor {

namespace {

// The envelope, in seconds: up to the loudest within the attack, then an
// exponential decay, and over the last half a half cosine takes it down to
// zero, so the click does not end with a step that would click again.
constexpr double AttackSeconds = 0.002;
constexpr double DecaySeconds = 0.010;  // the decay's time constant
constexpr double FadeSeconds = 0.020;
// The loudest sample, as a part of the full scale: loud, with room to spare.
constexpr double Loudest = 0.8;

double envelope(std::int64_t n, std::int64_t count, int sampleRate) {
  const double t = static_cast<double>(n) / sampleRate;
  double level = t < AttackSeconds ? std::sin(std::numbers::pi / 2 * t / AttackSeconds)
                                   : std::exp(-(t - AttackSeconds) / DecaySeconds);
  const auto fadeLength = static_cast<std::int64_t>(std::llround(FadeSeconds * sampleRate));
  const std::int64_t fadeStart = count - 1 - fadeLength;
  if (n > fadeStart && fadeLength > 0)
    level *= 0.5 * (1 + std::cos(std::numbers::pi * static_cast<double>(n - fadeStart) /
                                 static_cast<double>(fadeLength)));
  return level;
}

void putLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<std::uint8_t>& bytes, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

int clickPitch(Mark mark) { return mark == Mark::Upper ? 1760 : 880; }

std::vector<std::int16_t> clickSamples(Mark mark, int sampleRate) {
  if (sampleRate <= 0) return {};
  const std::int64_t count = std::int64_t{sampleRate} * ClickMilliseconds / 1000;
  const std::int64_t pitch = clickPitch(mark);
  std::vector<std::int16_t> samples;
  samples.reserve(static_cast<std::size_t>(count));
  for (std::int64_t n = 0; n < count; ++n) {
    // The tone's phase in whole turns is taken off in integers, so the sine
    // is always computed near zero, where it is exact to the last bits.
    const double turn = static_cast<double>(n * pitch % sampleRate) / sampleRate;
    const double value = Loudest * 32767 * envelope(n, count, sampleRate) *
                         std::sin(2 * std::numbers::pi * turn);
    samples.push_back(static_cast<std::int16_t>(std::lround(value)));
  }
  return samples;
}

std::vector<std::uint8_t> waveFile(const std::vector<std::int16_t>& samples, int sampleRate) {
  constexpr std::uint32_t channels = 1, bytesPerSample = 2;
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + dataSize);
  putTag(bytes, "RIFF");
  putLittleEndian(bytes, 36 + dataSize, 4);  // what follows this field
  putTag(bytes, "WAVE");
  putTag(bytes, "fmt ");
  putLittleEndian(bytes, 16, 4);  // the format chunk's size
  putLittleEndian(bytes, 1, 2);   // uncompressed PCM
  putLittleEndian(bytes, channels, 2);
  putLittleEndian(bytes, rate, 4);
  putLittleEndian(bytes, rate * channels * bytesPerSample, 4);  // bytes a second
  putLittleEndian(bytes, channels * bytesPerSample, 2);         // bytes a frame
  putLittleEndian(bytes, 8 * bytesPerSample, 2);                // bits a sample
  putTag(bytes, "data");
  putLittleEndian(bytes, dataSize, 4);
  for (const std::int16_t sample : samples)
    putLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
  return bytes;
}

}  // namespace kalvor
