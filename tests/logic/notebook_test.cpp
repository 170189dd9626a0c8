// The lab notebook without a window: its rows filled by Start and the
// stopwatch's presses, the student's typed values, the result and its check
// against the listed viscosity, the marks' crossings, and the notebook kept
// as text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Clock.h"
#include "Experiment.h"
#include "Notebook.h"
#include "TestTime.h"
#include "TubeRows.h"

namespace kalvor {

// GoogleTest finds this overload by argument-dependent lookup, which does not look inside an
// unnamed namespace, so for a type of kalvor it has to stand in kalvor itself. The verdict is
// printed as its number.
void PrintTo(const Check& c, std::ostream* os) {
  *os << "{verdict " << static_cast<int>(c.verdict) << ", liquid " << c.liquid << ", off " << c.offPercent
      << " %, wall factor " << c.meanWallFactor << ", hint " << c.wallCorrectionLeftOut << "}";
}

namespace {

// The settings dialog's defaults.
Settings defaults() {
  // Expected figures below rest on these values. Liquid 1 is listed at 0.18 Pa.s, and the first
  // draw from seed zero makes the 3.5 mm ball 0.8 times as wide, 2.8 mm. A change here moves the
  // diameters, crossing times and percentages in the tests.
  return Settings{.ballDiameter = "3.5", .markDistance = 40, .tubeDiameter = 15, .ballDensity = 2500,
                  .liquidDensity = 1260, .liquid = 1};
}

// Builds a fresh copy of the defaults and hands it to `change`, so a table can state a whole
// Settings in one expression that names just the field that differs.
Settings changed(std::function<void(Settings&)> change) {
  Settings s = defaults();
  change(s);
  return s;
}

// The experiment and its notebook, fed what the main window feeds them, on
// a clock the test moves.
class NotebookTest : public ::testing::Test {
 protected:
  // Made anew for each test, so the first start in a test draws the same diameter whatever ran
  // before it.
  Experiment run{tubeAsDrawn()};
  Notebook book;
  // Counts on without wrapping; now() takes the remainder by the day. Ten seconds before midnight
  // plus 14 s is 4,000 ms past MsPerDay and is read as clock time 4,000.
  std::int64_t ms = TenOClock;  // past midnight the clock reads the next day's time

  // The remainder is taken in 64 bits before the cast, so the narrower type holds a time within
  // one day however far `ms` has run.
  ClockTime now() const { return clockTimeFromMs(static_cast<std::int32_t>(ms % MsPerDay)); }
  // The experiment goes first, because the notebook is given the report and the fall that this
  // start leaves behind. The notebook is told of refused starts as well and has to tell them by
  // the report, adding no row.
  StartResult start(const Settings& settings = defaults(), std::string_view separator = ".") {
    const StartResult result = run.start(settings, now(), separator);
    book.started(settings, now(), result.report, run.fall());
    return result;
  }
  // Moves the clock, then gives the same instant to the notebook and the stopwatch. The notebook
  // gets just the time and not the stopwatch's text, so a test that compares the two compares
  // separate results. Returns what the stopwatch shows, if anything.
  std::optional<std::string> press(std::int32_t advanceMs = 0) {
    ms += advanceMs;
    book.pressed(now());
    return run.press(now());
  }
  // Rows of the default settings with these typed values.
  void typed(const std::vector<std::string>& values, const Settings& settings = defaults()) {
    // Each value gets its own complete run: a start 30 s on, a press after 4 s and one 14 s later,
    // 48 s of clock time a row. Each start also takes a random draw, so rows with equal settings
    // still differ in ball diameter. An empty value leaves a row that does not count.
    for (const std::string& value : values) {
      ms += 30'000;
      start(settings);
      press(4'000);
      press(14'000);
      book.setTypedViscosity(book.rows().size() - 1, value);
    }
  }
};

// --- Rows ------------------------------------------------------------------------

TEST_F(NotebookTest, EmptyBeforeTheFirstStart) {
  // Two presses, since the first and the second take different roles in a run; neither may leave
  // anything behind without a row to write to.
  press(1'000);
  press(1'000);
  EXPECT_TRUE(book.rows().empty());
  EXPECT_EQ(book, Notebook{});
}

TEST_F(NotebookTest, RowFilledAsTheRunGoesOn) {
  ASSERT_TRUE(start().report.accepted);
  ASSERT_EQ(book.rows().size(), 1u);
  // A copy, not a reference. The last comparison of this test sets the row as it stood after the
  // second press against the row after two more; a reference would compare the row with itself.
  NotebookRow row = book.rows()[0];
  EXPECT_EQ(row.number, 1);
  EXPECT_EQ(row.startMs, TenOClock);
  EXPECT_EQ(row.settings, defaults());
  EXPECT_EQ(row.diameterText, "2.8 mm");
  EXPECT_EQ(row.diameter, run.fall().radius * 2);
  EXPECT_EQ(row.firstPressMs, std::nullopt);
  EXPECT_EQ(row.intervalMs, std::nullopt);
  EXPECT_EQ(row.intervalText, "");

  press(4'100);
  row = book.rows()[0];
  EXPECT_EQ(row.firstPressMs, TenOClock + 4'100);
  EXPECT_EQ(row.intervalMs, std::nullopt);
  EXPECT_EQ(row.intervalText, "");

  // The text is in hundredths of a second with halves rounded up: 14,205 ms is 1,420.5 hundredths,
  // shown as 14.21. The row keeps the 14,205 ms unrounded beside it.
  EXPECT_EQ(press(14'205), "14.21");
  row = book.rows()[0];
  EXPECT_EQ(row.firstPressMs, TenOClock + 4'100);
  EXPECT_EQ(row.intervalMs, 14'205);
  EXPECT_EQ(row.intervalText, "14.21");

  // Later presses are ignored, as the stopwatch ignores them.
  press(800);
  press(800);
  EXPECT_EQ(book.rows()[0], row);
}

TEST_F(NotebookTest, DiameterAsTheListShowsIt) {
  start(defaults(), ",");
  start(defaults(), ",");
  ASSERT_EQ(book.rows().size(), 2u);
  EXPECT_EQ(book.rows()[0].diameterText, "2,8 mm");
  EXPECT_EQ(book.rows()[1].diameterText, "2,84 mm");
  EXPECT_EQ(book.rows()[1].number, 2);
  EXPECT_NEAR(book.rows()[1].diameter, 2.84e-3, 0.005e-3);
}

// A decimal comma is refused in the ball's diameter, though a typed viscosity may have one. The
// refused start comes between the two presses, so if it reset the stopwatch or opened a row, the
// next press would count as a first one and show no 14.00.
TEST_F(NotebookTest, RefusedStartAddsNoRow) {
  start();
  press(4'000);
  const StartResult refused = start(changed([](Settings& s) { s.ballDiameter = "3,5"; }));
  ASSERT_FALSE(refused.report.accepted);
  ASSERT_EQ(book.rows().size(), 1u);
  // The run goes on, and so does its row.
  EXPECT_EQ(press(14'000), "14.00");
  EXPECT_EQ(book.rows()[0].intervalMs, 14'000);
}

// The interrupted row keeps its first press and stays without an interval. Counted from ten
// o'clock, the second start is at 4,000 + 2,000 = 6,000 ms and its first press at 9,000; both
// later presses must go to the new row.
TEST_F(NotebookTest, StartDuringARunOpensANewRow) {
  start();
  press(4'000);
  const NotebookRow first = book.rows()[0];
  ms += 2'000;
  start(changed([](Settings& s) { s.liquid = 5; }));
  ASSERT_EQ(book.rows().size(), 2u);
  EXPECT_EQ(book.rows()[1].number, 2);
  EXPECT_EQ(book.rows()[1].settings.liquid, 5);
  EXPECT_EQ(book.rows()[1].startMs, TenOClock + 6'000);
  press(3'000);
  press(9'000);
  EXPECT_EQ(book.rows()[0], first);
  EXPECT_EQ(book.rows()[1].firstPressMs, TenOClock + 9'000);
  EXPECT_EQ(book.rows()[1].intervalText, "9.00");
}

// A row holds what the stopwatch shows, at any time of day.
struct PressCase {
  // Also serves as the test's name in GoogleTest, so it must be unique within its table and hold
  // letters, digits and underscores only.
  std::string name;
  std::int32_t startMs;
  std::int32_t firstAfter;   // ms after Start
  std::int32_t secondAfter;  // ms after the first press
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

// NotebookTest already derives from ::testing::Test. WithParamInterface adds the parameter without
// a second Test base, which TestWithParam would bring in.
class Presses : public NotebookTest, public ::testing::WithParamInterface<PressCase> {};

// The clock is set before the start, so the row's start time belongs to the case. In
// AcrossMidnight the presses read 23:59:54 and 00:00:08; plain subtraction would be negative,
// while the interval must be 14,000 ms.
TEST_P(Presses, AsTheStopwatchMeasures) {
  const PressCase& c = GetParam();
  ms = c.startMs;
  start();
  press(c.firstAfter);
  const std::optional<std::string> shown = press(c.secondAfter);
  const NotebookRow& row = book.rows()[0];
  EXPECT_EQ(row.firstPressMs, run.stopwatch().firstPressMs);
  EXPECT_EQ(row.intervalMs, run.stopwatch().intervalMs);
  EXPECT_EQ(row.intervalText, shown);
  // The interval keeps its true length, midnight or not, and counts.
  EXPECT_EQ(row.intervalMs, c.secondAfter);
  // Without a typed value the row would be NoValue whatever its times, so one is set before asking
  // whether a run over midnight still counts.
  book.setTypedViscosity(0, "0.19");
  EXPECT_EQ(book.use(0), RowUse::Used);
}

// SecondPressAtMidnight adds up to 4,000 + 14,000 = 18,000 ms, which puts the press at clock time
// 0. NoTimeBetween gives an interval of 0 ms. Both check that a zero is kept as a measured time
// and not taken for an absent one.
INSTANTIATE_TEST_SUITE_P(
    Table, Presses,
    ::testing::Values(PressCase{"TenOClock", TenOClock, 4'123, 14'197},
                      PressCase{"HalvesRoundUp", TenOClock, 4'000, 14'205},
                      PressCase{"AcrossMidnight", MsPerDay - 10'000, 4'000, 14'000},
                      PressCase{"StartAtMidnight", 0, 4'000, 14'000},
                      PressCase{"SecondPressAtMidnight", MsPerDay - 18'000, 4'000, 14'000},
                      PressCase{"NoTimeBetween", TenOClock, 0, 0}),
    [](const auto& info) { return info.param.name; });

// --- The student's values --------------------------------------------------------

struct ReadCase {
  std::string name;
  std::string text;
  // The kind of value and the number read. The number is 0 for every kind but Number, also for a
  // negative text, so the kind must be looked at first.
  ReadViscosity read;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class TypedViscosity : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TypedViscosity, ReadWithACommaOrAPoint) {
  EXPECT_EQ(readTypedViscosity(GetParam().text), GetParam().read);
}

// Blanks and tabs around the number are dropped, but a line end is not. One comma or one point is
// the decimal sign; both together are refused and not read as digit grouping. A number too large
// for a double, 1e400, is NotANumber, while zero and negative ones are read and then refused as
// NotPositive.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedViscosity,
    ::testing::Values(ReadCase{"Point", "0.183", {TypedValue::Number, 0.183}},
                      ReadCase{"Comma", "0,183", {TypedValue::Number, 0.183}},
                      ReadCase{"BlanksAround", " \t0,183  ", {TypedValue::Number, 0.183}},
                      ReadCase{"Whole", "2", {TypedValue::Number, 2}},
                      ReadCase{"Exponent", "1,83e-1", {TypedValue::Number, 0.183}},
                      ReadCase{"NoLeadingDigit", ",5", {TypedValue::Number, 0.5}},
                      ReadCase{"Empty", "", {TypedValue::Empty, 0}},
                      ReadCase{"Blanks", "  \t ", {TypedValue::Empty, 0}},
                      ReadCase{"Letters", "abc", {TypedValue::NotANumber, 0}},
                      ReadCase{"Unit", "0,18 Pa.s", {TypedValue::NotANumber, 0}},
                      ReadCase{"TwoCommas", "0,1,8", {TypedValue::NotANumber, 0}},
                      ReadCase{"CommaAndPoint", "1.234,5", {TypedValue::NotANumber, 0}},
                      ReadCase{"BlankInside", "0, 18", {TypedValue::NotANumber, 0}},
                      ReadCase{"Infinity", "inf", {TypedValue::NotANumber, 0}},
                      ReadCase{"NotANumberWord", "nan", {TypedValue::NotANumber, 0}},
                      ReadCase{"NewLine", "0.18\n", {TypedValue::NotANumber, 0}},
                      ReadCase{"TooLarge", "1e400", {TypedValue::NotANumber, 0}},
                      ReadCase{"Zero", "0,000", {TypedValue::NotPositive, 0}},
                      ReadCase{"Negative", "-0.18", {TypedValue::NotPositive, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(NotebookTest, EachRowSaysWhetherItCounts) {
  // Rows 0 to 5 in the order of the expected uses below. Row 5 has a good number and is switched
  // off, so LeftOut has to win over Used. That leaves 0.18 and 0.19 with the mean 0.185.
  typed({"0,18", "", "abc", "-1", "0.19", "0.2"});
  book.setLeftOut(5, true);
  const RowUse expected[] = {RowUse::Used,        RowUse::NoValue, RowUse::NotANumber,
                             RowUse::NotPositive, RowUse::Used,    RowUse::LeftOut};
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(book.use(i), expected[i]) << "row " << i;
  EXPECT_EQ(book.summary().n, 2);
  EXPECT_NEAR(book.summary().mean, 0.185, 1e-15);
  // The switch back on, the row counts again.
  book.setLeftOut(5, false);
  EXPECT_EQ(book.use(5), RowUse::Used);
  EXPECT_EQ(book.summary().n, 3);
}

TEST_F(NotebookTest, NoSuchRow) {
  // One row, so index 1 is just past the end. The setters answer false and the readers give a
  // default value instead of failing; use() says LeftOut, which keeps such an index out of a
  // result.
  typed({"0.18"});
  EXPECT_FALSE(book.setTypedViscosity(1, "0.2"));
  EXPECT_FALSE(book.setLeftOut(7, true));
  EXPECT_EQ(book.use(1), RowUse::LeftOut);
  EXPECT_EQ(book.timing(1, tubeAsDrawn()), RowTiming{});
  EXPECT_EQ(book.run(1), FallState{});
  EXPECT_EQ(book.summary().n, 1);
}

// Whether a row counts depends on the typed value and the switch. The stopwatch's times are not
// needed, so a row that was never pressed is Used.
TEST_F(NotebookTest, RowsWithoutTimingCount) {
  start();
  book.setTypedViscosity(0, "0.18");
  EXPECT_EQ(book.use(0), RowUse::Used);
}

// --- The result -------------------------------------------------------------------

TEST_F(NotebookTest, ResultAsALabWritesIt) {
  // The mean is 0.915 / 5 = 0.183. The squared deviations add up to 104e-6, which over 4 gives the
  // variance 26e-6. With Student's t for 95 % and 4 degrees of freedom, 2.776, the half-width is
  // 0.00633, written with one digit as 0.006.
  typed({"0,177", "0,187", "0,183", "0,189", "0,179"});
  EXPECT_EQ(book.resultText(","), "\xCE\xB7 = 0,183 \xC2\xB1 0,006 Pa\xC2\xB7s (n = 5)");
  EXPECT_EQ(book.resultText("."), "\xCE\xB7 = 0.183 \xC2\xB1 0.006 Pa\xC2\xB7s (n = 5)");
  const SampleSummary s = book.summary();
  EXPECT_EQ(s.n, 5);
  EXPECT_NEAR(s.halfWidth, 2.776445105197794 * std::sqrt(26e-6 / 5), 1e-14);
}

TEST_F(NotebookTest, ResultWithTwoDigitsFromAOne) {
  // Half-width t(1) * s / sqrt(2) = 12.706 * 0.001 = 0.0127: two digits, 0.013.
  typed({"0,180", "0,182"});
  EXPECT_EQ(book.resultText(","), "\xCE\xB7 = 0,181 \xC2\xB1 0,013 Pa\xC2\xB7s (n = 2)");
}

TEST_F(NotebookTest, ResultOfEqualValues) {
  // Three spellings of one number, so the spread and the half-width are exactly 0. A half-width of
  // 0 has no leading digit to set the decimals by; the mean is still written with three.
  typed({"0,18", "0.18", "0,180"});
  EXPECT_EQ(book.resultText(","), "\xCE\xB7 = 0,180 \xC2\xB1 0 Pa\xC2\xB7s (n = 3)");
}

TEST_F(NotebookTest, OneRunNoInterval) {
  // The "x" does not count, which leaves one value and no spread to make an interval from. There
  // is no result text then, but the check still compares that value with the listed one and says
  // SingleRun.
  typed({"0,18", "x"});
  EXPECT_EQ(book.summary().n, 1);
  EXPECT_EQ(book.resultText(","), std::nullopt);
  EXPECT_EQ(book.check().verdict, Verdict::SingleRun);
  EXPECT_NEAR(book.check().offPercent, 0, 1e-12);
}

TEST_F(NotebookTest, NoValuesNothing) {
  // Here rows exist but none counts. That must give the same empty summary and check as a notebook
  // without rows, and no division by a count of zero.
  typed({"", "?"});
  EXPECT_EQ(book.summary(), SampleSummary{});
  EXPECT_EQ(book.resultText(","), std::nullopt);
  EXPECT_EQ(book.check(), Check{});
  EXPECT_EQ(Notebook{}.check(), Check{});
}

// The listed viscosity is never written by the notebook: not in the
// result, not in what it saves.
TEST_F(NotebookTest, ListedViscosityWrittenNowhere) {
  // The values lie far from the listed 0.11 so that their own mean and half-width cannot contain
  // its digits. The search also takes ",11" and ".11" alone, so other values put here must not
  // lead to decimals that begin with 11.
  typed({"0,25", "0,26", "0,27"}, changed([](Settings& s) { s.liquid = 6; }));  // listed 0.11
  const std::string written = *book.resultText(",") + book.resultText(".").value() + book.save();
  for (const char* listed : {"0,11", "0.11", ",11", ".11"})
    EXPECT_EQ(written.find(listed), std::string::npos) << listed << " in " << written;
}

// --- The check ------------------------------------------------------------------

struct CheckCase {
  std::string name;
  std::vector<std::string> values;  // typed in rows of the default settings (liquid 1: 0.18)
  Verdict verdict;
  // Signed, the mean against the listed value: 0.183 against 0.18 is 0.003 / 0.18, or +1.67 %. A
  // mean below the listed value gives a negative figure.
  double offPercent;
  bool hint = false;  // the wall correction probably left out
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class Checked : public NotebookTest, public ::testing::WithParamInterface<CheckCase> {};

// FarBelow shows that few runs give a wide interval: for 0.10 and 0.11 the half-width is 12.706 *
// 0.005 = 0.064, yet 0.105 + 0.064 stays below 0.18. Cases need two or more values that count,
// since the failure message dereferences the result text.
TEST_P(Checked, AgainstTheListedViscosity) {
  typed(GetParam().values);
  const Check check = book.check();
  EXPECT_EQ(check.verdict, GetParam().verdict) << *book.resultText(",");
  EXPECT_EQ(check.liquid, 1);
  EXPECT_NEAR(check.offPercent, GetParam().offPercent, 1e-9);
  EXPECT_EQ(check.wallCorrectionLeftOut, GetParam().hint);
}

// The interval as written: 0,174 ± 0,006 reaches up to 0,180 exactly.
INSTANTIATE_TEST_SUITE_P(
    Table, Checked,
    ::testing::Values(
        CheckCase{"Around", {"0,177", "0,187", "0,183", "0,189", "0,179"}, Verdict::Inside, 100.0 / 60},
        CheckCase{"UpperBoundIsIn", {"0,168", "0,178", "0,174", "0,180", "0,170"}, Verdict::Inside, -100.0 / 30},
        CheckCase{"JustBelow", {"0,167", "0,177", "0,173", "0,179", "0,169"}, Verdict::Outside, -3.8888888888888888},
        CheckCase{"LowerBoundIsIn", {"0,180", "0,190", "0,186", "0,192", "0,182"}, Verdict::Inside, 100.0 / 30},
        CheckCase{"JustAbove", {"0,181", "0,191", "0,187", "0,193", "0,183"}, Verdict::Outside, 3.8888888888888888,
                  true},  // 0.187 is 0.6 % below 0.18 times the rows' wall factor, 1.045
        CheckCase{"FarBelow", {"0,10", "0,11"}, Verdict::Outside, -100.0 * 0.075 / 0.18}),
    [](const auto& info) { return info.param.name; });

// Rows that count must be of one liquid and one pair of densities.
struct MixedCase {
  std::string name;
  // Rows are judged by the settings kept with them, so one row with another liquid or density is
  // enough to mix the three.
  Settings other;  // the settings of the last of three rows
  bool mixed;
};

void PrintTo(const MixedCase& c, std::ostream* os) { *os << c.name; }

class Mixing : public NotebookTest, public ::testing::WithParamInterface<MixedCase> {};

// A mixed notebook has no single listed viscosity to compare with, so liquid, percentage and hint
// must all keep their defaults. Leaving row 2 out must bring a normal verdict back: just the rows
// that count are compared.
TEST_P(Mixing, OnlyOneLiquidAndOneBall) {
  typed({"0,18", "0,19"});
  typed({"0,185"}, GetParam().other);
  EXPECT_EQ(book.check().verdict == Verdict::Mixed, GetParam().mixed);
  if (GetParam().mixed) {
    EXPECT_EQ(book.check(), Check{.verdict = Verdict::Mixed});
  }
  // Left out, the other row mixes nothing.
  book.setLeftOut(2, true);
  EXPECT_EQ(book.check().verdict, Verdict::Inside);
}

// Tube, ball diameter and mark distance may differ between rows. Drawn diameters differ even under
// equal settings, so a rule that asked for one diameter would call almost any notebook mixed.
INSTANTIATE_TEST_SUITE_P(
    Table, Mixing,
    ::testing::Values(MixedCase{"Same", defaults(), false},
                      MixedCase{"OtherLiquid", changed([](Settings& s) { s.liquid = 2; }), true},
                      MixedCase{"OtherBallDensity", changed([](Settings& s) { s.ballDensity = 7800; }), true},
                      MixedCase{"OtherLiquidDensity", changed([](Settings& s) { s.liquidDensity = 1200; }), true},
                      MixedCase{"OtherTube", changed([](Settings& s) { s.tubeDiameter = 5; }), false},
                      MixedCase{"OtherBall", changed([](Settings& s) { s.ballDiameter = "5"; }), false},
                      MixedCase{"OtherMarks", changed([](Settings& s) { s.markDistance = 20; }), false}),
    [](const auto& info) { return info.param.name; });

// The wall factor of a row, worked out here: 4.8 r / D + 1.
double wallFactorOf(const NotebookRow& row) {
  // The diameter is in metres and the tube in centimetres, hence the division by 100. A 2.8 mm
  // ball in the 15 cm tube gives 4.8 * 0.0014 / 0.15 + 1 = 1.0448. It is worked out apart from the
  // notebook so that it can check the notebook's mean factor.
  return 4.8 * (row.diameter / 2) / (row.settings.tubeDiameter / 100.0) + 1;
}

// A student who leaves the wall correction out gets the listed viscosity
// times the wall factor; one that is near it gets the hint.
struct HintCase {
  std::string name;
  std::int32_t tubeDiameterCm;
  std::vector<double> timesFactor;   // each row's value over 0.18 times its own wall factor
  Verdict verdict;
  // The hint does not depend on an interval: a single run may get it too. For one run the limit
  // lies between the cases 1.015 and 1.025, that is 1.5 % to 2.5 % above the listed value times
  // the wall factor.
  bool hint;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class WallHint : public NotebookTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(WallHint, WhenTheMeanIsOffByTheWallFactor) {
  const HintCase& c = GetParam();
  const Settings settings = changed([&](Settings& s) { s.tubeDiameter = c.tubeDiameterCm; });
  double factors = 0;
  for (const double times : c.timesFactor) {
    // The row is opened without a value first, because its wall factor depends on the diameter
    // that the start draws. The value is worked out from that factor and typed in afterwards.
    typed({""}, settings);
    const std::size_t i = book.rows().size() - 1;
    factors += wallFactorOf(book.rows()[i]);
    // std::to_string writes six decimals, so rounding changes a value near 0.188 by at most
    // 0.0000005, far less than the 0.001 steps between the factors of a case.
    book.setTypedViscosity(i, std::to_string(0.18 * times * wallFactorOf(book.rows()[i])));
  }
  const Check check = book.check();
  EXPECT_EQ(check.verdict, c.verdict);
  EXPECT_EQ(check.wallCorrectionLeftOut, c.hint);
  EXPECT_NEAR(check.meanWallFactor, factors / static_cast<double>(c.timesFactor.size()), 1e-12);
}

// In the default tube (15 cm) the wall factor is about 1.045, in a 5 cm
// tube about 1.13; in a 2 cm one, near 1.34.
INSTANTIATE_TEST_SUITE_P(
    Table, WallHint,
    ::testing::Values(
        HintCase{"LeftOut", 15, {1.0, 1.002, 0.998, 1.001, 0.999}, Verdict::Outside, true},
        HintCase{"LeftOutNarrowTube", 5, {1.0, 1.01, 0.99}, Verdict::Outside, true},
        HintCase{"LeftOutOneRun", 15, {1.015}, Verdict::SingleRun, true},
        HintCase{"LeftOutWideSpreadStillWithin", 2, {1.0, 1.03, 0.97, 1.02}, Verdict::Outside, true},
        HintCase{"TooFarAbove", 5, {1.1, 1.1, 1.1}, Verdict::Outside, false},
        HintCase{"OneRunTooFar", 15, {1.025}, Verdict::SingleRun, false}),
    [](const auto& info) { return info.param.name; });

// Correct values, or values off the other way, get no hint.
TEST_F(NotebookTest, NoHintForCorrectedValues) {
  typed({"0,180", "0,181", "0,179"});
  EXPECT_EQ(book.check().verdict, Verdict::Inside);
  EXPECT_FALSE(book.check().wallCorrectionLeftOut);
  // Without this the three low values would be averaged with the three correct ones. The new ones
  // are near 0.18 / 1.045 = 0.1722, off by the wall factor but downwards.
  book.clear();
  // Below the listed value by the wall factor: not what a left-out correction gives.
  typed({"0,1722", "0,1723", "0,1721"});
  EXPECT_EQ(book.check().verdict, Verdict::Outside);
  EXPECT_FALSE(book.check().wallCorrectionLeftOut);
}

// --- When the ball crossed the marks ----------------------------------------------

// The first ms at which the model, drawn at the window's rows, puts the top
// edge on or below `row`, counted a millisecond at a time; -1 if the run
// ends first (or within `untilMs`).
std::int32_t scannedMs(const Settings& settings, std::int32_t row, std::int32_t untilMs = 120'000) {
  // A fresh state and a fresh random source repeat the first run of a fresh Experiment, since both
  // draw from seed zero. The scan therefore fits a notebook's row 0 and no later row, whose
  // diameter comes from a later draw.
  FallState state;
  RandomUnit random;
  setUpRun(state, random, settings, ".");
  for (std::int32_t at = 0; at <= untilMs; ++at) {
    fallAt(state, at);
    const BallPlace place = tubeAsDrawn().place(state);
    // Compares the drawn, rounded row and not the exact position, so a mark counts as reached up
    // to half a row early. It is tested before `ended`, so a ball that reaches the row in the same
    // millisecond in which the run ends has still reached it.
    if (place.top >= row) return at;
    if (place.ended) return -1;
  }
  return -1;
}

struct CrossingCase {
  std::string name;
  Settings settings;
  bool upper;  // whether the ball reaches each mark
  bool lower;
};

void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

class Crossings : public NotebookTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(Crossings, ToTheMillisecond) {
  const CrossingCase& c = GetParam();
  // Starting is enough: the crossings are worked out from the row's own run and need neither
  // presses nor ticks.
  start(c.settings);
  const RowTiming timing = book.timing(0, tubeAsDrawn());
  // For a mark the table calls out of reach no scan is made, and the notebook must then give no
  // time at all. For the others the scan has to find the mark, and the two must agree to the
  // millisecond.
  const std::int32_t upper = c.upper ? scannedMs(c.settings, UpperMarkRow) : -1;
  const std::int32_t lower = c.lower ? scannedMs(c.settings, lowerMarkRow(c.settings.markDistance)) : -1;
  ASSERT_EQ(upper >= 0, c.upper);
  ASSERT_EQ(lower >= 0, c.lower);
  EXPECT_EQ(timing.upperMs, c.upper ? std::optional<std::int32_t>(upper) : std::nullopt);
  EXPECT_EQ(timing.lowerMs, c.lower ? std::optional<std::int32_t>(lower) : std::nullopt);
  // The true interval needs both crossings. In LowerMarkAt73Cm the upper time is known and the
  // interval still has to stay empty.
  if (c.upper && c.lower) EXPECT_EQ(timing.trueIntervalMs, lower - upper);
  else EXPECT_EQ(timing.trueIntervalMs, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Crossings,
    ::testing::Values(
        CrossingCase{"Defaults", defaults(), true, true},
        CrossingCase{"Marks20CmApart", changed([](Settings& s) { s.markDistance = 20; }), true, true},
        CrossingCase{"BigBall", changed([](Settings& s) { s.ballDiameter = "7.25"; }), true, true},
        CrossingCase{"SteelBall", changed([](Settings& s) { s.ballDensity = 7800; }), true, true},
        CrossingCase{"ThickLiquid", changed([](Settings& s) { s.liquid = 5; }), true, true},
        CrossingCase{"NarrowTube", changed([](Settings& s) { s.tubeDiameter = 1; }), true, true},
        // The ball stops with its top edge at 540 to 542: a mark at 71 cm
        // (row 536) is reached, one at 73 cm (row 548) never.
        CrossingCase{"LowerMarkAt71Cm", changed([](Settings& s) { s.markDistance = 71; }), true, true},
        CrossingCase{"LowerMarkAt73Cm", changed([](Settings& s) { s.markDistance = 73; }), true, false},
        CrossingCase{"AsHeavyAsTheLiquid", changed([](Settings& s) { s.ballDensity = 1260; }), false, false},
        CrossingCase{"LighterThanTheLiquid", changed([](Settings& s) { s.ballDensity = 800; }), false, false}),
    [](const auto& info) { return info.param.name; });

// The guides' figures: about 4.1 s and 18.3 s after the first Start.
TEST_F(NotebookTest, DefaultRunCrossesWhenTheGuideSays) {
  // Holds for the first start alone: the second draw gives a 2.84 mm ball, which falls faster and
  // crosses earlier.
  start();
  const RowTiming timing = book.timing(0, tubeAsDrawn());
  ASSERT_TRUE(timing.upperMs && timing.lowerMs);
  EXPECT_GE(*timing.upperMs, 4'050);
  EXPECT_LE(*timing.upperMs, 4'150);
  EXPECT_GE(*timing.lowerMs, 18'250);
  EXPECT_LE(*timing.lowerMs, 18'350);
}

// The experiment, ticked every millisecond, reaches each mark exactly then.
TEST_F(NotebookTest, ExperimentReachesTheMarksThen) {
  start();
  const RowTiming timing = book.timing(0, tubeAsDrawn());
  std::int32_t upperAt = -1, lowerAt = -1;
  // 20 s covers both crossings, the later near 18.3 s. Each raised flag overwrites the time noted
  // before, so the comparison also fails if a mark is reported again on a later tick.
  for (std::int32_t elapsed = 1; elapsed <= 20'000; ++elapsed) {
    const TickResult tick = run.tick(clockTimeFromMs(TenOClock + elapsed), 40);
    if (tick.reached.upper) upperAt = elapsed;
    if (tick.reached.lower) lowerAt = elapsed;
  }
  EXPECT_EQ(timing.upperMs, upperAt);
  EXPECT_EQ(timing.lowerMs, lowerAt);
}

// How early or late each press came, at any time of day.
struct OffsetCase {
  std::string name;
  std::int32_t startMs;
  // Positive is late and negative is early; the same holds for the second press and the lower
  // mark.
  std::int32_t firstOffset;  // ms after the upper mark was reached
  std::int32_t secondOffset;
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class PressOffsets : public NotebookTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(PressOffsets, EarlyOrLate) {
  const OffsetCase& c = GetParam();
  ms = c.startMs;
  start();
  // Read before any press, because the presses are placed by it. It holds the crossings alone; the
  // offsets appear one by one as presses are made.
  const RowTiming marks = book.timing(0, tubeAsDrawn());
  ASSERT_TRUE(marks.upperMs && marks.lowerMs);
  press(*marks.upperMs + c.firstOffset);
  RowTiming timing = book.timing(0, tubeAsDrawn());
  EXPECT_EQ(timing.firstPressOffsetMs, c.firstOffset);
  EXPECT_EQ(timing.secondPressOffsetMs, std::nullopt);
  // press() counts from the press before, so the first press's time after Start is taken off. With
  // offsets 120 and -80 the measured interval comes out 200 ms shorter than the true one.
  press(*marks.lowerMs + c.secondOffset - (*marks.upperMs + c.firstOffset));
  timing = book.timing(0, tubeAsDrawn());
  EXPECT_EQ(timing.firstPressOffsetMs, c.firstOffset);
  EXPECT_EQ(timing.secondPressOffsetMs, c.secondOffset);
  EXPECT_EQ(timing.trueIntervalMs, *marks.lowerMs - *marks.upperMs);
  EXPECT_EQ(*book.rows()[0].intervalMs, *timing.trueIntervalMs + c.secondOffset - c.firstOffset);
}

INSTANTIATE_TEST_SUITE_P(Table, PressOffsets,
                         ::testing::Values(OffsetCase{"LateAndEarly", TenOClock, 120, -80},
                                           OffsetCase{"EarlyAndLate", TenOClock, -250, 310},
                                           OffsetCase{"OnTheDot", TenOClock, 0, 0},
                                           OffsetCase{"AcrossMidnight", MsPerDay - 10'000, 95, 45}),
                         [](const auto& info) { return info.param.name; });

// A row's run is the one Start set up, for the settings of every kind.
TEST_F(NotebookTest, RowsRunIsTheExperiments) {
  // Three diameters, three tubes and each liquid, all on one experiment, so the draws go on from
  // run to run and a row must rebuild its ball from the diameter it kept. The 9 mm ball still fits
  // the 1 cm tube, as the limit applies to the diameter set.
  for (const char* diameter : {"0.5", "3.5", "9"})
    for (const std::int32_t tube : {1, 15, 40})
      for (std::int32_t liquid = 1; liquid <= LiquidCount; ++liquid) {
        const Settings s = changed([&](Settings& x) {
          x.ballDiameter = diameter;
          x.tubeDiameter = tube;
          x.liquid = liquid;
        });
        ASSERT_TRUE(start(s).report.accepted);
        const FallState row = book.run(book.rows().size() - 1);
        // Compared without tolerance. The row keeps the radius times 2, and doubling a double is
        // exact, so the same radius can come back; the viscosity must then follow from the same
        // arithmetic as in the set-up.
        EXPECT_EQ(row.radius, run.fall().radius);
        EXPECT_EQ(row.ballDensity, run.fall().ballDensity);
        EXPECT_EQ(row.liquidDensity, run.fall().liquidDensity);
        EXPECT_EQ(row.viscosity, run.fall().viscosity) << diameter << " mm, " << tube << " cm, liquid " << liquid;
      }
}

// --- Kept between starts --------------------------------------------------------------

TEST_F(NotebookTest, SavedAsTextALinePerRow) {
  book.setStudent("Jana");
  book.setClassName("3.B");
  typed({"0,18", "x"});
  start();
  const std::string text = book.save();
  // rfind with position 0 looks at the start of the text only, so this asks whether the saved text
  // begins with these three lines and the first row's number.
  EXPECT_EQ(text.rfind("kalvor-notebook\t1\nstudent\tJana\nclass\t3.B\nrow\t1\t", 0), 0u) << text;
  // Version, student and class make three lines, and each row makes one. The last row, with no
  // press and no value, is saved as well.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 3);
  EXPECT_EQ(text.back(), '\n');
}

// The texts a student may type, and bytes the window never gives, too.
const std::vector<std::string>& awkwardTexts() {
  // The order matters: RoundTripOfEveryText picks entries 6 and 11 by index for the names. The
  // text with a zero byte is given its length, 3 + 1 + 6 = 10, because a plain literal would end
  // at that byte.
  static const std::vector<std::string> texts = {
      "",
      "0,183",
      "a\tb",
      "line\nbreak\r\n",
      "\"quoted\" 'and' \\back\\slashed\\",
      "\\t is not a tab",
      "\xC5\xBD" "ofia Nov\xC3\xA1kov\xC3\xA1",     // Slovak
      "\xCE\xB7 = 0,18 \xC2\xB1 0,01",             // η and ±
      "\xF0\x9F\x98\x80",                          // beyond the BMP
      std::string("nul\0inside", 10),
      "\x01\x1F\x7F",
      "\xFF\xFE half \xC3",                        // no UTF-8
      "\xED\xA0\x80",                              // a surrogate
      "row\t1\t2",
      std::string(5'000, 'x'),
  };
  return texts;
}

TEST_F(NotebookTest, RoundTripOfEveryText) {
  const std::vector<std::string>& texts = awkwardTexts();
  for (const std::string& text : texts) typed({text});
  book.setStudent(texts[6]);
  book.setClassName(texts[11]);
  book.setLeftOut(2, true);
  // Adds what typed() never makes: a diameter text with a leading blank, which must be kept as
  // typed, a list text with a comma, and a run whose interval is still open.
  start(changed([](Settings& s) { s.ballDiameter = " 3.5"; }), ",");  // no presses
  press(100);                                                          // only the first
  const std::string saved = book.save();
  const std::optional<Notebook> loaded = Notebook::load(saved);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, book);
  // Equal notebooks must also save to equal text, so loading and saving again changes nothing in
  // what is kept.
  EXPECT_EQ(loaded->save(), saved);
  // The saved text is UTF-8 whatever was typed, with no control characters
  // but its tabs and line ends.
  for (const char c : saved) {
    // Plain char may be signed. Without the cast a UTF-8 byte from 0x80 up would be negative and
    // fail the comparison with 0x20.
    const auto b = static_cast<unsigned char>(c);
    EXPECT_TRUE(b >= 0x20 || b == '\t' || b == '\n') << int(b);
    EXPECT_NE(b, 0x7F);
  }
  EXPECT_EQ(saved.find("\xFF"), std::string::npos);
  EXPECT_NE(saved.find("\xC5\xBD" "ofia"), std::string::npos);
}

TEST_F(NotebookTest, RoundTripOfAnEmptyNotebook) {
  const std::optional<Notebook> loaded = Notebook::load(Notebook{}.save());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, Notebook{});
}

TEST_F(NotebookTest, LoadedNotebookGoesOn) {
  typed({"0,18", "0,19"});
  const std::optional<Notebook> loaded = Notebook::load(book.save());
  ASSERT_TRUE(loaded);
  // The copy goes on while `loaded` stays as it was read, so the last line can show that a new
  // start leaves the timing of an old row alone.
  book = *loaded;
  EXPECT_EQ(book.resultText(","), loaded->resultText(","));
  ms += 30'000;
  start();
  EXPECT_EQ(book.rows().back().number, 3);
  EXPECT_EQ(book.timing(0, tubeAsDrawn()), loaded->timing(0, tubeAsDrawn()));
}

TEST_F(NotebookTest, WindowsLineEndsAreRead) {
  book.setStudent("Jana");
  typed({"0,18"});
  std::string text;
  for (const char c : book.save()) {
    // A carriage return is accepted only as part of a line end; the case RawCarriageReturn below
    // refuses one inside a field.
    if (c == '\n') text += '\r';
    text += c;
  }
  EXPECT_EQ(Notebook::load(text), book);
  // And the last line without its line end.
  const std::string saved = book.save();
  EXPECT_EQ(Notebook::load(saved.substr(0, saved.size() - 1)), book);
}

TEST_F(NotebookTest, NewNotebook) {
  book.setStudent("Jana");
  book.setClassName("3.B");
  typed({"0,18", "0,19"});
  // Clears the names along with the rows, and the numbering begins at 1 again. The experiment is
  // not reset and goes on with its next draw.
  book.clear();
  EXPECT_EQ(book, Notebook{});
  start();
  EXPECT_EQ(book.rows().at(0).number, 1);
}

// A valid saved notebook of one row, its fields in order.
std::string savedRowLine(const std::vector<std::string>& fields) {
  // Puts the fields in as they are, without escaping and without a line end, so a case can carry
  // raw control bytes, broken escapes or an extra field.
  std::string line = "row";
  for (const std::string& f : fields) line += "\t" + f;
  return line;
}

// By index: 0 number, 1 start in ms, 2 to 7 the settings, 8 the diameter as listed, 9 the same in
// metres as the sixteen hex digits of a double's bits, 10 first press, 11 interval, 12 typed
// viscosity, 13 left out. A "-" in 10 or 11 stands for no time. withField counts on this order.
const std::vector<std::string> GoodRow = {"1", "36000000", "3.5", "40", "15", "2500", "1260", "1",
                                          "2.8 mm", "3f66f0068db8bac7", "36004000", "14200", "0,18", "0"};

// Changes one field of a good row, so that a refusal can be put down to that field.
std::string withField(std::size_t index, const std::string& value) {
  std::vector<std::string> fields = GoodRow;
  fields[index] = value;
  return savedRowLine(fields);
}

const std::string Head = "kalvor-notebook\t1\nstudent\tJana\nclass\t3.B\n";

// The malformed cases are this text with something changed. If it were not readable itself, they
// would be refused for the wrong reason and prove nothing.
TEST(SavedNotebook, TheGoodRowIsRead) {
  const std::optional<Notebook> loaded = Notebook::load(Head + savedRowLine(GoodRow) + "\n");
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->rows().size(), 1u);
  const NotebookRow& row = loaded->rows()[0];
  EXPECT_EQ(row.startMs, 36'000'000);
  // No field holds this text; it has to be made again from the 14,200 ms when the row is loaded.
  EXPECT_EQ(row.intervalText, "14.20");
  EXPECT_EQ(row.typedViscosity, "0,18");
  EXPECT_NEAR(row.diameter, 2.8e-3, 1e-6);
  EXPECT_EQ(loaded->student(), "Jana");
  EXPECT_EQ(loaded->className(), "3.B");
}

struct MalformedCase {
  std::string name;
  std::string text;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class Malformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(Malformed, IsRefused) { EXPECT_EQ(Notebook::load(GetParam().text), std::nullopt); }

// Limits are tried at the first bad value: 86400000 ms is one past the last of a day, 2147483648
// one past a 32-bit int. Rows must be numbered 1, 2 and so on, so a repeated 1 is refused. Some
// literals are split because a hex or octal escape would otherwise take the digits after it as its
// own.
INSTANTIATE_TEST_SUITE_P(
    Table, Malformed,
    ::testing::Values(
        MalformedCase{"Empty", ""},
        MalformedCase{"OnlyTheVersion", "kalvor-notebook\t1\n"},
        MalformedCase{"OtherVersion", "kalvor-notebook\t2\nstudent\t\nclass\t\n"},
        MalformedCase{"NoVersion", "student\t\nclass\t\n"},
        MalformedCase{"VersionWithBlank", "kalvor-notebook\t1 \nstudent\t\nclass\t\n"},
        MalformedCase{"NoClass", "kalvor-notebook\t1\nstudent\tJana\n"},
        MalformedCase{"ClassFirst", "kalvor-notebook\t1\nclass\t3.B\nstudent\tJana\n"},
        MalformedCase{"NameInTwoFields", "kalvor-notebook\t1\nstudent\tJa\tna\nclass\t\n"},
        MalformedCase{"EmptyLineBetween", Head + "\n" + savedRowLine(GoodRow) + "\n"},
        MalformedCase{"UnknownLine", Head + "note\tx\n"},
        MalformedCase{"FieldMissing", Head + "row\t1\t36000000\n"},
        MalformedCase{"FieldTooMany", Head + savedRowLine(GoodRow) + "\tx\n"},
        MalformedCase{"NumberNotFirst", Head + withField(0, "2") + "\n"},
        MalformedCase{"NumberRepeated", Head + savedRowLine(GoodRow) + "\n" + savedRowLine(GoodRow) + "\n"},
        MalformedCase{"NumberWithPlus", Head + withField(0, "+1") + "\n"},
        MalformedCase{"StartNotANumber", Head + withField(1, "12a") + "\n"},
        MalformedCase{"StartEmpty", Head + withField(1, "") + "\n"},
        MalformedCase{"StartADay", Head + withField(1, "86400000") + "\n"},
        MalformedCase{"StartNegative", Head + withField(1, "-1") + "\n"},
        MalformedCase{"DistanceTooLong", Head + withField(3, "99999999999") + "\n"},
        MalformedCase{"DistanceBeyondInt", Head + withField(3, "2147483648") + "\n"},
        MalformedCase{"TubeZero", Head + withField(4, "0") + "\n"},
        MalformedCase{"BallDensityZero", Head + withField(5, "0") + "\n"},
        MalformedCase{"LiquidZero", Head + withField(7, "0") + "\n"},
        MalformedCase{"LiquidNineteen", Head + withField(7, "19") + "\n"},
        MalformedCase{"DiameterShort", Head + withField(9, "3f66f0068db8bac") + "\n"},
        MalformedCase{"DiameterNotHex", Head + withField(9, "3f66f0068db8bacg") + "\n"},
        MalformedCase{"DiameterNaN", Head + withField(9, "7ff8000000000000") + "\n"},
        MalformedCase{"DiameterInfinite", Head + withField(9, "7ff0000000000000") + "\n"},
        MalformedCase{"DiameterNegative", Head + withField(9, "bf66f0068db8bac7") + "\n"},
        MalformedCase{"DiameterZero", Head + withField(9, "0000000000000000") + "\n"},
        MalformedCase{"FirstPressADay", Head + withField(10, "86400000") + "\n"},
        MalformedCase{"IntervalWithoutFirstPress", Head + withField(10, "-") + "\n"},
        MalformedCase{"IntervalNegative", Head + withField(11, "-5") + "\n"},
        MalformedCase{"IntervalMinusTwice", Head + withField(11, "--") + "\n"},
        MalformedCase{"LeftOutTwo", Head + withField(13, "2") + "\n"},
        MalformedCase{"LeftOutEmpty", Head + withField(13, "") + "\n"},
        MalformedCase{"UnknownEscape", Head + withField(12, "0\\q18") + "\n"},
        MalformedCase{"BackslashAtTheEnd", Head + withField(12, "0,18\\") + "\n"},
        MalformedCase{"ShortHexEscape", Head + withField(12, "\\x4") + "\n"},
        MalformedCase{"HexEscapeNotHex", Head + withField(12, "\\x4z") + "\n"},
        MalformedCase{"RawControl", Head + withField(12, "0\x01" "18") + "\n"},
        MalformedCase{"RawCarriageReturn", Head + withField(12, "0\r18") + "\n"},
        MalformedCase{"RawNul", Head + withField(2, std::string("3\0" "5", 3)) + "\n"},
        MalformedCase{"NotUtf8", Head + withField(8, "2.8 \xFF" "mm") + "\n"},
        MalformedCase{"Overlong", "kalvor-notebook\t1\nstudent\t\xC0\xAF\nclass\t\n"},
        MalformedCase{"CutSequence", "kalvor-notebook\t1\nstudent\t\xC5\nclass\t\n"},
        MalformedCase{"BeyondUnicode", "kalvor-notebook\t1\nstudent\t\xF4\x90\x80\x80\nclass\t\n"}),
    [](const auto& info) { return info.param.name; });

// Whatever the bytes, load refuses or reads them, and never crashes: every
// cut of a saved notebook, and every byte of it replaced by others.
TEST_F(NotebookTest, AnyBytesAreSafe) {
  book.setStudent("\xC5\xBD" "ofia");
  typed({"0,18", "a\tb\\"});
  start();
  press(50);
  const std::string saved = book.save();
  int read = 0;
  // Runs up to and including the full length, so at least the uncut text is read and the count
  // cannot be 0 for a loader that works. A cut right after a whole line may be read too.
  for (std::size_t cut = 0; cut <= saved.size(); ++cut)
    if (Notebook::load(saved.substr(0, cut))) ++read;
  EXPECT_GT(read, 0);
  // The replacements are characters with a meaning in the format, such as tab, line end, backslash
  // and the "-" for no time, a digit and a letter that may still give a valid field, and bytes
  // that break UTF-8.
  for (std::size_t i = 0; i < saved.size(); ++i)
    for (const char b : {'\0', '\t', '\n', '\\', '-', '9', 'x', '\x80', '\xC3', '\xFF'}) {
      std::string changedText = saved;
      changedText[i] = b;
      const std::optional<Notebook> loaded = Notebook::load(changedText);
      if (loaded) {
        // A changed text may still be a valid notebook, so being read is no failure. What was read
        // must then survive saving and loading unchanged.
        EXPECT_EQ(Notebook::load(loaded->save()), loaded);
      }
    }
}

}  // namespace
}  // namespace kalvor
