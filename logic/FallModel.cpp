#include "FallModel.h"

#include <cmath>

#include "Numbers.h"

namespace kalvor {

const std::array<double, LiquidCount> ViscosityTable = {
    0.18, 0.28, 0.38, 0.48, 0.58, 0.11,  // liquids 1 to 6
    0.21, 0.31, 0.41, 0.51, 0.15, 0.25,  // liquids 7 to 12
    0.35, 0.45, 0.55, 0.30, 0.40, 0.50,  // liquids 13 to 18
};

double RandomUnit::next() {
  seed = seed * 134775813u + 1u;  // unsigned: wraps modulo 2^32
  return static_cast<double>(seed) * 0x1p-32;
}

namespace {

// The actual diameter lies between 80 % and 120 % of the nominal one.
constexpr long double SpreadBase = 0.8L;
constexpr long double SpreadWidth = 0.4L;
constexpr double SmallestDiameterMm = SmallestDiameterHundredths / 100.0;

RunReport refuse(Setting field, Rule broken, std::int64_t low = 0, std::int64_t high = 0) {
  return RunReport{false, {}, Refusal{field, broken, low, high}};
}

bool positive(double value) { return std::isfinite(value) && value > 0; }

}  // namespace

long double wallFactor(double radius, std::int32_t tubeDiameterCm) {
  const double tube = static_cast<double>(static_cast<long double>(tubeDiameterCm) / 100);
  return static_cast<long double>(WallCoefficient) * radius / tube + 1;
}

RunReport setUpRun(FallState& state, RandomUnit& random, const Settings& settings,
                   std::string_view decimalSeparator) {
  const std::int32_t tubeDiameterCm = settings.tubeDiameter;
  // Every setting is checked before anything changes.
  // The tube comes first because the diameter's upper bound depends on it.
  if (tubeDiameterCm <= 0) return refuse(Setting::TubeDiameter, Rule::Positive);
  // The ball must fit in its tube: less than the tube's diameter in mm.
  const std::optional<double> diameter = readDecimal(settings.ballDiameter);
  if (!diameter) return refuse(Setting::BallDiameter, Rule::DecimalNumber);
  if (!(*diameter >= SmallestDiameterMm && *diameter < 10.0 * tubeDiameterCm))
    return refuse(Setting::BallDiameter, Rule::BallFitsTube, SmallestDiameterHundredths,
                  std::int64_t{tubeDiameterCm} * 1000);
  const double d = *diameter;
  if (settings.ballDensity <= 0) return refuse(Setting::BallDensity, Rule::Positive);
  if (settings.liquid < 1 || settings.liquid > LiquidCount)
    return refuse(Setting::Liquid, Rule::InRange, 1, LiquidCount);

  const long double u = random.next();
  const double radius = static_cast<double>((u * SpreadWidth + SpreadBase) * d / 2000);
  const double viscosity = ViscosityTable[static_cast<std::size_t>(settings.liquid - 1)];
  const double corrected = static_cast<double>(wallFactor(radius, tubeDiameterCm) * viscosity);

  state.radius = radius;
  state.ballDensity = settings.ballDensity;
  state.liquidDensity = settings.liquidDensity;
  state.viscosity = corrected;

  // The actual diameter in hundredths of a millimetre.
  const long double hundredths = roundHalfEven(static_cast<long double>(state.radius) * 2 * 100000);
  RunReport report;
  report.accepted = true;
  report.text = formatHundredths(static_cast<std::int64_t>(hundredths), decimalSeparator) + " mm";
  return report;
}

void fallAt(FallState& state, std::int32_t elapsedMs) {
  // Times before Start do not occur; they count as Start itself.
  const std::int32_t a = elapsedMs < 0 ? 0 : elapsedMs;
  const double t = static_cast<double>(static_cast<long double>(a) / 1000);
  state.time = t;
  // A state that was never set up has no ball to move: it rests at the top.
  if (!positive(state.radius) || !positive(state.ballDensity) || !positive(state.viscosity) ||
      !std::isfinite(state.liquidDensity)) {
    state.velocity = 0;
    state.depth = 0;
    return;
  }
  const long double radius = state.radius;
  const long double viscosity = state.viscosity;

  const double vt = static_cast<double>((state.ballDensity - static_cast<long double>(state.liquidDensity)) *
                                        2 * radius * radius * Gravity / 9 / viscosity);
  const double k = static_cast<double>(9 * viscosity * t / (2 * radius * radius * state.ballDensity));
  state.velocity = static_cast<double>((1 - std::exp(-static_cast<long double>(k))) * vt);
  state.depth = static_cast<double>(static_cast<long double>(state.velocity) * t);
}

}  // namespace kalvor
