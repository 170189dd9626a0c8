// The statistics of the student's results: Student's t, the mean and its
// interval, and the result rounded as a lab writes it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Statistics.h"

namespace kalvor {

// Declared in the namespace kalvor, outside the unnamed one, so that googletest finds it by
// argument-dependent lookup. The mean and the half-width print as whole units of the last written
// place: 183, 6 and 3 decimals read as "{183 ± 6 at 10^-3}".
void PrintTo(const RoundedResult& r, std::ostream* os) {
  *os << "{" << r.mean << " ± " << r.halfWidth << " at 10^-" << r.decimals << "}";
}

namespace {

// --- Student's t ------------------------------------------------------------

struct TCase {
  std::int64_t df;
  double t;          // t(0.975, df)
  double tolerance;  // half a unit of the value's last written place
};

void PrintTo(const TCase& c, std::ostream* os) { *os << "df " << c.df; }

// The tables' values, three decimals, for n = 2 ... 30 runs (df 1 ... 29).
std::vector<TCase> printedTable() {
  // Ordered by df from 1 without gaps, because the loop below takes the index as df - 1.
  const double t[] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                      2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
                      2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045};
  std::vector<TCase> cases;
  // The bound 29 is the array's length and has to change with it. For df 1 the table's 12.706 lies
  // 0.0002 from 12.7062047, inside the tolerance of 0.0005.
  for (std::int64_t df = 1; df <= 29; ++df) cases.push_back({df, t[df - 1], 0.0005});
  return cases;
}

class PrintedT : public ::testing::TestWithParam<TCase> {};

TEST_P(PrintedT, AgreesToTheThirdDecimal) {
  EXPECT_NEAR(studentT95(GetParam().df), GetParam().t, GetParam().tolerance);
}

// The generator's names must be unique within the suite and hold only letters, digits and
// underscores, so a df may stand in the table only once.
INSTANTIATE_TEST_SUITE_P(Table, PrintedT, ::testing::ValuesIn(printedTable()),
                         [](const auto& info) { return "Df" + std::to_string(info.param.df); });

// Sixteen digits of t(0.975, df), from the regularized incomplete beta
// function in 30-digit arithmetic; the program's t is rounded to 12
// decimals. Beyond 1000 degrees of freedom it is the series'.
class PreciseT : public ::testing::TestWithParam<TCase> {};

// Rounding to 12 decimals alone may move t by 5e-13, which leaves the other half of the 1e-12 for
// the computation's own error.
TEST_P(PreciseT, AgreesToTheTwelfthDecimal) {
  EXPECT_NEAR(studentT95(GetParam().df), GetParam().t, GetParam().tolerance);
}

// The rows 999, 1000 and 1001 stand on both sides of the change of method, so an error in either
// branch shows near the border.
INSTANTIATE_TEST_SUITE_P(
    Table, PreciseT,
    ::testing::Values(TCase{1, 12.7062047361747, 1e-12}, TCase{2, 4.302652729749464, 1e-12},
                      TCase{3, 3.18244630528371, 1e-12}, TCase{4, 2.776445105197794, 1e-12},
                      TCase{5, 2.570581835636316, 1e-12}, TCase{10, 2.228138851986275, 1e-12},
                      TCase{29, 2.045229642132704, 1e-12}, TCase{30, 2.042272456301238, 1e-12},
                      TCase{60, 2.000297822014261, 1e-12}, TCase{100, 1.983971518523552, 1e-12},
                      TCase{999, 1.96234146113345, 1e-12}, TCase{1000, 1.962339080826408, 1e-12},
                      TCase{1001, 1.96233670528088, 1e-12}, TCase{5000, 1.960438551706508, 1e-12},
                      TCase{100000, 1.95998770753461, 1e-12}, TCase{10000000, 1.959964221767205, 1e-12}),
    [](const auto& info) { return "Df" + std::to_string(info.param.df); });

// With z = 1.95996 the term is 9.489 / 4 / 2147483647, about 1.105e-9, well above the tolerance:
// returning the bare quantile here would fail.
TEST(StudentT, ApproachesTheNormalQuantile) {
  // About (z^3 + z) / 4 / df above the normal quantile z.
  EXPECT_NEAR(studentT95(std::numeric_limits<std::int32_t>::max()), 1.959963984540054 + 1.105e-9, 1e-12);
  // Here the same term is near 3e-19, below the spacing of doubles around 2, so the quantile
  // itself is expected.
  EXPECT_NEAR(studentT95(std::numeric_limits<std::int64_t>::max()), 1.959963984540054, 1e-12);
}

TEST(StudentT, FallsWithEveryDegreeOfFreedom) {
  double previous = studentT95(1);
  // Neighbouring values differ by about 2.37 / df^2, still 2.6e-7 at 3000. Past a df of about 1.5
  // million the step sinks below the 12th decimal, and the strict comparison could no longer hold.
  for (std::int64_t df = 2; df <= 3000; ++df) {
    const double t = studentT95(df);
    ASSERT_LT(t, previous) << "df " << df;
    ASSERT_GT(t, 1.959963984540054) << "df " << df;
    previous = t;
  }
}

// Zero stands for "no t"; it can't be confused with a real one, which stays above 1.95.
TEST(StudentT, NoDegreesOfFreedomNoT) {
  EXPECT_EQ(studentT95(0), 0);
  EXPECT_EQ(studentT95(-3), 0);
}

// The distribution's closed forms for one and two degrees of freedom.
TEST(StudentT, CentralProbabilityHasItsClosedForms) {
  // At t = 1 the two forms give 0.5 and 1 / sqrt(3), about 0.577. The casts are there because
  // EXPECT_NEAR compares doubles.
  for (const long double t : {0.5L, 1.0L, 2.0L, 12.0L}) {
    EXPECT_NEAR(static_cast<double>(studentCentralProbability(t, 1)),
                static_cast<double>(2 * std::atan(t) / 3.14159265358979323846L), 1e-15);
    EXPECT_NEAR(static_cast<double>(studentCentralProbability(t, 2)),
                static_cast<double>(t / std::sqrt(2 + t * t)), 1e-15);
  }
  EXPECT_EQ(studentCentralProbability(0, 5), 0);
  // A round trip: the t found for 95 % must enclose 95 % again, which ties the two functions
  // together.
  EXPECT_NEAR(static_cast<double>(studentCentralProbability(studentT95(7), 7)), 0.95, 1e-12);
}

// --- The sample -------------------------------------------------------------

TEST(Summary, NoValuesNothing) { EXPECT_EQ(summarize({}), SampleSummary{}); }

// The fields not named keep their defaults, so the comparison also checks that a single value,
// with n - 1 = 0, yields no spread or interval.
TEST(Summary, OneValueOnlyTheMean) {
  EXPECT_EQ(summarize({0.183}), (SampleSummary{.n = 1, .mean = 0.183}));
}

TEST(Summary, FiveValues) {
  const SampleSummary s = summarize({0.177, 0.187, 0.183, 0.189, 0.179});
  EXPECT_EQ(s.n, 5);
  EXPECT_NEAR(s.mean, 0.183, 1e-15);
  // The deviations -6, 4, 0, 6, -4 thousandths: 104e-6 over 4.
  EXPECT_NEAR(s.standardDeviation, std::sqrt(26e-6), 1e-15);
  EXPECT_NEAR(s.standardUncertainty, std::sqrt(26e-6 / 5), 1e-15);
  EXPECT_EQ(s.studentT, studentT95(4));
  // The literal is t for 4 degrees of freedom, so this check doesn't lean on studentT95. Its
  // rounding, up to 5e-13 times 0.00228, can alone exceed 1e-15, hence the wider tolerance.
  EXPECT_NEAR(s.halfWidth, 2.776445105197794 * std::sqrt(26e-6 / 5), 1e-14);
}

// The comparisons are exact: a mean off by its last bit would leave small deviations and a spread
// above zero.
TEST(Summary, EqualValuesNoSpread) {
  const SampleSummary s = summarize({0.18, 0.18, 0.18});
  EXPECT_EQ(s.n, 3);
  EXPECT_EQ(s.mean, 0.18);
  EXPECT_EQ(s.standardDeviation, 0);
  EXPECT_EQ(s.halfWidth, 0);
}

// --- The result as written -----------------------------------------------------

struct RoundCase {
  std::string name;
  double mean;
  double halfWidth;
  // Empty when the pair can't be written; otherwise mean and half-width count units of
  // 10^-decimals.
  std::optional<RoundedResult> rounded;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class Rounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Rounding, OneSignificantDigitTwoFromAOne) {
  EXPECT_EQ(roundResult(GetParam().mean, GetParam().halfWidth), GetParam().rounded);
}

// The half-width's first digit before rounding sets the number of digits: 0.0196 keeps two and
// becomes 20 at 3 decimals, while 0.0096 keeps one and becomes 1 at 2. The mean follows to the
// same place. A half-width of zero gives no place, so the mean keeps three significant digits:
// 1234.5 becomes 123 tens.
INSTANTIATE_TEST_SUITE_P(
    Table, Rounding,
    ::testing::Values(
        RoundCase{"OneDigit", 0.1832, 0.0061, RoundedResult{183, 6, 3}},
        RoundCase{"FirstDigitOneKeepsTwo", 0.1832, 0.0149, RoundedResult{183, 15, 3}},
        RoundCase{"FirstDigitOneRoundsUp", 0.1832, 0.0196, RoundedResult{183, 20, 3}},
        RoundCase{"TwoRoundsUpToThree", 0.1832, 0.0251, RoundedResult{18, 3, 2}},
        // The first digit is a 9: one digit, which rounds up to 0.01.
        RoundCase{"NineRoundsUpToTen", 0.1832, 0.0096, RoundedResult{18, 1, 2}},
        // 0.25 and 0.125 are exact: both halves go to the even neighbour.
        RoundCase{"TiesToEven", 0.125, 0.25, RoundedResult{1, 2, 1}},
        // 0.05 is stored a little above it; the mean's 37.5 is a true tie.
        RoundCase{"MeanTieUp", 0.375, 0.05, RoundedResult{38, 5, 2}},
        RoundCase{"MeanTieDown", 0.625, 0.05, RoundedResult{62, 5, 2}},
        RoundCase{"Tens", 183.2, 21, RoundedResult{18, 2, -1}},
        RoundCase{"HundredFifty", 1832, 150, RoundedResult{183, 15, -1}},
        RoundCase{"NegativeMean", -0.1832, 0.0061, RoundedResult{-183, 6, 3}},
        RoundCase{"NoSpreadThreeDigits", 0.18, 0, RoundedResult{180, 0, 3}},
        RoundCase{"NoSpreadLarge", 1234.5, 0, RoundedResult{123, 0, -1}},
        RoundCase{"NoSpreadZero", 0, 0, RoundedResult{0, 0, 0}},
        RoundCase{"NegativeHalfWidth", 0.18, -0.01, std::nullopt},
        RoundCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0.01, std::nullopt},
        RoundCase{"Infinite", 0.18, std::numeric_limits<double>::infinity(), std::nullopt},
        RoundCase{"MeanTooLongToWrite", 1e300, 1e-10, std::nullopt},
        RoundCase{"Tiny", 1.5e-300, 2.4e-301, RoundedResult{15, 2, 301}}),
    [](const auto& info) { return info.param.name; });

struct UnitsCase {
  std::string name;
  std::int64_t units;
  // Negative when the last written place lies left of the units: 18 with -1 is "180".
  std::int32_t decimals;
  // A string rather than a char, since a separator may take several bytes.
  std::string separator;
  std::string text;
};

void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.name; }

class Units : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(Units, WrittenOut) {
  const UnitsCase& c = GetParam();
  EXPECT_EQ(formatUnits(c.units, c.decimals, c.separator), c.text);
}

// Units shorter than the decimals are padded after the sign, so -183 gives "-0,183"; zero tens
// stay a single "0". The lowest 64-bit value has no positive counterpart, so plain negation would
// overflow. The split literal keeps the 5 out of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Table, Units,
    ::testing::Values(UnitsCase{"Comma", 183, 3, ",", "0,183"}, UnitsCase{"Point", 6, 3, ".", "0.006"},
                      UnitsCase{"TrailingZero", 20, 3, ",", "0,020"}, UnitsCase{"Whole", 12, 0, ",", "12"},
                      UnitsCase{"Tens", 18, -1, ",", "180"}, UnitsCase{"Zero", 0, 2, ",", "0,00"},
                      UnitsCase{"ZeroTens", 0, -2, ",", "0"}, UnitsCase{"Negative", -183, 3, ",", "-0,183"},
                      UnitsCase{"Above", 12345, 2, ".", "123.45"},
                      UnitsCase{"LongSeparator", 5, 1, "\xD9\xAB", "0\xD9\xAB" "5"},
                      UnitsCase{"Lowest", std::numeric_limits<std::int64_t>::min(), 0, ".",
                                "-9223372036854775808"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
