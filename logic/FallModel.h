#pragma once
// The physics of one run: a ball sinking in a liquid under Stokes' drag with
// the wall correction of the tube, and the scale at which the window draws
// it: the fall, the marks and their distance.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Settings.h"

namespace kalvor {

// The run parameters and the last evaluated position. Zero until a run is set up.
struct FallState {
  double radius = 0;         // m, actual radius of the current run's ball
  double ballDensity = 0;    // kg/m3
  double liquidDensity = 0;  // kg/m3
  double viscosity = 0;      // Pa.s, the liquid's viscosity times the wall factor
  double velocity = 0;       // m/s at the last evaluated time
  double ballX = 0;          // pixel, left edge of the ball image
  double ballY = 0;          // pixel, top edge of the ball image
  friend bool operator==(const FallState&, const FallState&) = default;
};

// Held as a float on purpose: it enters the formulas as 9.806650161743164.
inline constexpr float Gravity = 9.80665f;

// The liquids, numbered from 1.
inline constexpr int LiquidCount = 18;

// The smallest nominal ball diameter a run takes, in hundredths of a mm.
inline constexpr std::int64_t SmallestDiameterHundredths = 1;

// Dynamic viscosity in Pa.s of liquid n at index n - 1.
extern const std::array<double, LiquidCount> ViscosityTable;

inline constexpr double WallCoefficient = 4.8;

// The drawing's one scale: a centimetre of the tube is 6 pixels, in the
// ball's fall as in the distance between the marks.
inline constexpr int PixelsPerCm = 6;
inline constexpr double PixelsPerMetre = PixelsPerCm * 100.0;
// The upper mark's row in the window; the lower one lies the marks'
// distance below it.
inline constexpr int UpperMarkY = 110;
constexpr std::int64_t lowerMarkY(std::int32_t distanceCm) {
  return UpperMarkY + std::int64_t{PixelsPerCm} * distanceCm;
}
inline constexpr double TopOffset = 40;
inline constexpr double EndLine = 540;
inline constexpr double BallLeft = 170;

// The model's pseudo-random source. Starts at seed 0 at every launch, so the
// sequence of actual diameters is the same every time.
struct RandomUnit {
  std::uint32_t seed = 0;
  // Next value in [0, 1); advances the seed.
  double next();
  friend bool operator==(const RandomUnit&, const RandomUnit&) = default;
};

// What a refused setting must be.
enum class Rule {
  DecimalNumber,  // a number written with a decimal point
  BallFitsTube,   // a diameter from Low up to, not including, High (hundredths of a mm)
  Positive,       // an integer greater than 0
  InRange,        // an integer from Low to High
};

// Which setting a run refused and why. The window puts it into words.
struct Refusal {
  Setting field = Setting::BallDiameter;
  Rule broken = Rule::DecimalNumber;
  std::int64_t low = 0;   // the rule's bounds, where it has any
  std::int64_t high = 0;
  friend bool operator==(const Refusal&, const Refusal&) = default;
};

// What setUpRun gives back: the report line of an accepted run, or what it
// refused.
struct RunReport {
  bool accepted = false;
  std::string text;  // the report line, when accepted
  Refusal refused;   // when not accepted
};

// Sets up a run from the settings: draws the actual radius, takes the
// densities and the wall-corrected viscosity (the marks' distance is not the
// run's). The report line (actual diameter, e.g. "2.84 mm") uses
// `decimalSeparator`. A refused setting changes nothing in `state` and draws
// nothing from `random`.
RunReport setUpRun(FallState& state, RandomUnit& random, const Settings& settings,
                   std::string_view decimalSeparator);

// The ball image's place in the window.
struct BallPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;
  bool ended = false;  // the top edge has passed the end line
};

// Places the ball for the given milliseconds since Start (0 .. 86 399 999).
// Updates Velocity, BallX and BallY.
BallPlace fallAt(FallState& state, std::int32_t elapsedMs);

}  // namespace kalvor
