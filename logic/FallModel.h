#pragma once
// The physics of one run: a ball sinking in a liquid under Stokes' drag with
// the wall correction of the tube, in metres and seconds. How the window
// draws it is the tube's scene's (TubeScene.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Settings.h"

namespace kalvor {

// The run parameters and the last evaluated moment of the fall. Zero until
// a run is set up.
struct FallState {
  double radius = 0;         // m, actual radius of the current run's ball
  double ballDensity = 0;    // kg/m3
  double liquidDensity = 0;  // kg/m3
  double viscosity = 0;      // Pa.s, the liquid's viscosity times the wall factor
  double time = 0;           // s since Start, at the last evaluated moment
  double velocity = 0;       // m/s, downwards, at that time
  double depth = 0;          // m, how far the ball has sunk below its place at Start by then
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

// The tube's wall factor for a ball of `radius` (m) in a tube of
// `tubeDiameterCm`: WallCoefficient * r / D + 1, D in metres as a double.
// A run's viscosity is the liquid's times this factor.
long double wallFactor(double radius, std::int32_t tubeDiameterCm);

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

// Evaluates the fall at the given milliseconds since Start (0 .. 86 399 999):
// updates Time, Velocity and Depth. The depth is Velocity times Time, as the
// model has it (not the integral of the velocity).
void fallAt(FallState& state, std::int32_t elapsedMs);

}  // namespace kalvor
