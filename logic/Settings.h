#pragma once
// The experiment's settings, as the settings dialog holds them: what Start
// sets a run up from and what the marks are drawn at.

#include <cstdint>
#include <string>

namespace kalvor {

// The settings dialog's values at one moment, by name. The dialog gives
// them (SettingsDialog::values(), and formValues() before it is built);
// Experiment::start and setUpRun take them.
struct Settings {
  std::string ballDiameter;        // the ball's nominal diameter in mm, as typed
  std::int32_t markDistance = 0;   // cm, the lower mark below the upper one
  std::int32_t tubeDiameter = 0;   // cm
  std::int32_t ballDensity = 0;    // kg/m3
  std::int32_t liquidDensity = 0;  // kg/m3
  std::int32_t liquid = 0;         // the liquid's number, 1 to LiquidCount (as set; may lie outside)
  friend bool operator==(const Settings&, const Settings&) = default;
};

// A setting that a run may refuse.
enum class Setting {
  BallDiameter,  // the nominal diameter of the ball, as typed
  TubeDiameter,
  BallDensity,
  Liquid,  // the liquid's number
};

}  // namespace kalvor
