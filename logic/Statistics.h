#pragma once
// The statistics of the student's own results: the mean of a few values, its
// uncertainty and its 95 % interval with Student's t, and the result written
// as a lab writes it (the half-width to one significant digit, two when it
// begins with a 1, the mean to the same place).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor {

// Student's t for a two-sided 95 % interval, t(0.975, df), for any df >= 1
// (0 for df < 1). Up to 1000 degrees of freedom the distribution's exact
// form for whole df is solved by bisection; beyond that the Cornish-Fisher
// series about the normal quantile (1.959964) is exact to 1e-14. The
// result is rounded to 12 decimals, so that every platform, whatever the
// width of its long double, gives the same t.
double studentT95(std::int64_t degreesOfFreedom);

// P(|T| <= t) for Student's t with `degreesOfFreedom` >= 1 (whole), t >= 0.
long double studentCentralProbability(long double t, std::int64_t degreesOfFreedom);

// A sample of values described: n, the mean, and from two values on the
// sample standard deviation (n - 1), the standard uncertainty of the mean
// s / sqrt(n), Student's t for n - 1 degrees of freedom and the 95 %
// interval's half-width t * s / sqrt(n). What n does not allow stays 0.
struct SampleSummary {
  std::int32_t n = 0;
  double mean = 0;
  double standardDeviation = 0;
  double standardUncertainty = 0;
  double studentT = 0;
  double halfWidth = 0;
  friend bool operator==(const SampleSummary&, const SampleSummary&) = default;
};

SampleSummary summarize(const std::vector<double>& values);

// A result rounded for writing: mean ± halfWidth, both in units of
// 10^-decimals (decimals may be negative: units of ten, of a hundred).
struct RoundedResult {
  std::int64_t mean = 0;
  std::int64_t halfWidth = 0;
  std::int32_t decimals = 0;
  friend bool operator==(const RoundedResult&, const RoundedResult&) = default;
};

// The rule: the half-width keeps one significant digit, two when its first
// digit is a 1 (0.0149 gives 0.015, 0.0251 gives 0.03, 0.0096 gives 0.01);
// the mean is rounded to the same decimal place. Both round to the nearest,
// ties to even, on the values as stored. A half-width of 0 (all values
// alike) keeps the mean's three significant digits and writes ± 0. Nothing
// when the numbers are not finite, the half-width is negative, or the
// rounded numbers would not fit in 64 bits.
std::optional<RoundedResult> roundResult(double mean, double halfWidth);

// units * 10^-decimals written out with `decimalSeparator`: "0,183" for
// (183, 3, ","), "-12" for (-12, 0), "1200" for (12, -2).
std::string formatUnits(std::int64_t units, std::int32_t decimals, std::string_view decimalSeparator);

}  // namespace kalvor
