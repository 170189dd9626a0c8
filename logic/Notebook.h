#pragma once
// The student's lab notebook: a row for every run that Start set up, filled
// as the run goes on (its settings, the ball's actual diameter, the
// stopwatch's presses), the viscosity the student worked out for it, and
// from those the mean with its 95 % interval, checked against the liquid's
// listed viscosity. It draws nothing and words nothing: the window shows
// the rows, puts the check's verdict into words and keeps the text that
// save() gives.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Clock.h"
#include "FallModel.h"
#include "Settings.h"
#include "Statistics.h"
#include "TubeScene.h"

namespace kalvor {

// One run as the notebook keeps it.
struct NotebookRow {
  std::int32_t number = 0;   // the run's number: 1, 2, ...
  std::int32_t startMs = 0;  // the time of day of its Start, ms
  Settings settings;         // as they were read at that Start
  std::string diameterText;  // the actual diameter as the list shows it ("2,84 mm")
  double diameter = 0;       // the actual diameter, m (the run's radius times 2)
  // The stopwatch's first press in this run (time of day, ms), and the
  // interval its second press measured, as the stopwatch computes and shows
  // it (fixed2). Presses after the second are ignored.
  std::optional<std::int32_t> firstPressMs;
  std::optional<std::int32_t> intervalMs;
  std::string intervalText;  // empty until the second press
  std::string typedViscosity;  // the student's η for this run, Pa·s, as typed
  bool leftOut = false;        // the student's switch: leave this run out
  friend bool operator==(const NotebookRow&, const NotebookRow&) = default;
};

// What a typed viscosity is.
enum class TypedValue {
  Number,       // a number greater than 0
  Empty,        // nothing but blanks
  NotANumber,   // anything else
  NotPositive,  // a number, but 0 or below
};

struct ReadViscosity {
  TypedValue kind = TypedValue::Empty;
  double value = 0;  // Pa·s, when kind is Number
  friend bool operator==(const ReadViscosity&, const ReadViscosity&) = default;
};

// Reads a typed viscosity: a decimal number with a comma or a point as the
// decimal sign (not both), blanks (spaces, tabs) around it allowed, as
// readDecimal reads it otherwise (a sign, an exponent).
ReadViscosity readTypedViscosity(std::string_view text);

// Whether a row counts in the result, and if not, why.
enum class RowUse {
  Used,
  LeftOut,            // the student's switch
  NoValue,            // no viscosity typed
  NotANumber,         // the typed viscosity is no number
  NotPositive,        // the typed viscosity is 0 or below
  // The interval is below 0. The stopwatch never measures one (across
  // midnight it keeps the true length) and a saved notebook holds none;
  // the rule stands for any row that would.
  NegativeInterval,
};

// The verdict of the check against the liquid's listed viscosity.
enum class Verdict {
  NoValues,   // no row counts
  SingleRun,  // one row counts: a value, no interval
  Mixed,      // the rows that count are of different liquids or densities
  Inside,     // the listed viscosity lies within the written interval (bounds included)
  Outside,
};

struct Check {
  Verdict verdict = Verdict::NoValues;
  // The liquid, when the rows are of one (not NoValues, not Mixed).
  std::int32_t liquid = 0;
  // How far the student's mean lies from the listed viscosity, per cent:
  // above it when positive (SingleRun, Inside and Outside).
  double offPercent = 0;
  // The mean wall factor of the rows that count (WallCoefficient * r / D + 1).
  double meanWallFactor = 0;
  // The mean lies near the listed viscosity times the wall factor: the wall
  // correction was probably left out (only with SingleRun or Outside).
  bool wallCorrectionLeftOut = false;
  friend bool operator==(const Check&, const Check&) = default;
};

// The hint's rule: the mean is nearer to the listed viscosity times the
// rows' mean wall factor than to the listed one, and that product lies in
// the student's interval or within this part of it.
inline constexpr double WallHintTolerance = 0.02;

// When the drawn ball reached the marks, ms after Start, and what the
// presses made of it.
struct RowTiming {
  // The first ms at which the drawn top edge is on or below the mark's row
  // (the marks at the row's distance), as the window decides a mark is
  // reached; none when the ball never gets there before its run ends.
  std::optional<std::int32_t> upperMs;
  std::optional<std::int32_t> lowerMs;
  std::optional<std::int32_t> trueIntervalMs;  // lowerMs - upperMs
  // Each press less the moment its mark was reached: negative early,
  // positive late (where both are known).
  std::optional<std::int32_t> firstPressOffsetMs;
  std::optional<std::int32_t> secondPressOffsetMs;
  friend bool operator==(const RowTiming&, const RowTiming&) = default;
};

// The first ms after Start at which `scene` draws the ball of `run` with
// its top edge on or below `row`, before its run ends (its top edge past
// the end line); none if it never does.
std::optional<std::int32_t> reachedAtMs(const FallState& run, const TubeScene& scene, std::int64_t row);

class Notebook {
public:
  // Start at `now` with `settings`, as Experiment::start reported it, and
  // the run it set up: an accepted Start opens the next row; a refused one
  // adds nothing.
  void started(const Settings& settings, ClockTime now, const RunReport& report, const FallState& run);
  // Start/Stop pressed at `now`: the last row's first or second press; no
  // row before the first Start.
  void pressed(ClockTime now);

  const std::vector<NotebookRow>& rows() const { return rows_; }
  // The student's entries in row `index` (from 0); false for no such row.
  bool setTypedViscosity(std::size_t index, std::string text);
  bool setLeftOut(std::size_t index, bool leftOut);

  const std::string& student() const { return student_; }
  const std::string& className() const { return className_; }
  void setStudent(std::string name) { student_ = std::move(name); }
  void setClassName(std::string name) { className_ = std::move(name); }

  // Whether row `index` counts; LeftOut for no such row.
  RowUse use(std::size_t index) const;
  // The rows that count, described.
  SampleSummary summary() const;
  // "η = 0,183 ± 0,006 Pa·s (n = 5)" with `decimalSeparator` (the rule of
  // roundResult); none unless two rows or more count.
  std::optional<std::string> resultText(std::string_view decimalSeparator) const;
  Check check() const;
  // Row `index`'s marks, as `scene` draws them; nothing known for no such row.
  RowTiming timing(std::size_t index, const TubeScene& scene) const;
  // The run of row `index` as Start set it up (its radius, densities and
  // wall-corrected viscosity), to evaluate with fallAt.
  FallState run(std::size_t index) const;

  // The notebook as UTF-8 text: a version line, the student's name and
  // class, a line per row; every text escaped, so that any bytes come back.
  std::string save() const;
  // The notebook that save() wrote, or none for anything else.
  static std::optional<Notebook> load(std::string_view text);
  // A new notebook: no rows, no name, no class.
  void clear() { *this = Notebook{}; }

  friend bool operator==(const Notebook&, const Notebook&) = default;

private:
  std::vector<NotebookRow> rows_;
  std::string student_;
  std::string className_;
};

}  // namespace kalvor
