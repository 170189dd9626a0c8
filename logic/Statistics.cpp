#include "Statistics.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "Numbers.h"

namespace kalvor {

namespace {

constexpr long double Confidence = 0.95L;
// Beyond this many degrees of freedom t comes from the Cornish-Fisher series.
constexpr std::int64_t SeriesFrom = 1000;
// The normal distribution's 97.5 % quantile.
constexpr long double NormalQuantile = 1.959963984540054235524594430520L;

// t rounded to 12 decimals; the division is a double's, rounded once.
double toTwelveDecimals(long double t) {
  return static_cast<double>(roundHalfEven(t * 1e12L)) / 1e12;
}

// Abramowitz and Stegun 26.7.5: t from the normal quantile in powers of 1/df.
long double cornishFisher(long double nu) {
  const long double x = NormalQuantile;
  const long double x2 = x * x;
  const long double x3 = x2 * x, x5 = x3 * x2, x7 = x5 * x2, x9 = x7 * x2;
  const long double g1 = (x3 + x) / 4;
  const long double g2 = (5 * x5 + 16 * x3 + 3 * x) / 96;
  const long double g3 = (3 * x7 + 19 * x5 + 17 * x3 - 15 * x) / 384;
  const long double g4 = (79 * x9 + 776 * x7 + 1482 * x5 - 1920 * x3 - 945 * x) / 92160;
  return x + g1 / nu + g2 / (nu * nu) + g3 / (nu * nu * nu) + g4 / (nu * nu * nu * nu);
}

// 10^k as a long double, exact while it fits the mantissa.
long double powerOfTen(std::int32_t k) {
  long double p = 1;
  for (std::int32_t i = 0; i < k; ++i) p *= 10;
  return p;
}

// x * 10^k, for k of either sign.
long double scaled(long double x, std::int32_t k) {
  return k >= 0 ? x * powerOfTen(k) : x / powerOfTen(-k);
}

// The place of x's first significant digit: 10^e <= x < 10^(e+1), for x > 0.
std::int32_t decimalExponent(long double x) {
  auto e = static_cast<std::int32_t>(std::floor(std::log10(x)));
  while (scaled(x, -e) >= 10) ++e;
  while (scaled(x, -e) < 1) --e;
  return e;
}

// x rounded half to even into an int64, if it fits.
std::optional<std::int64_t> roundedUnits(long double x) {
  const long double r = roundHalfEven(x);
  constexpr long double limit = 9.2e18L;  // below 2^63
  if (!(r > -limit && r < limit)) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

}  // namespace

long double studentCentralProbability(long double t, std::int64_t degreesOfFreedom) {
  if (degreesOfFreedom < 1 || !(t > 0)) return 0;
  const std::int64_t nu = degreesOfFreedom;
  const long double n = static_cast<long double>(nu);
  const long double r = n + t * t;
  const long double c2 = n / r;  // cos^2 of theta = atan(t / sqrt(df))
  long double term = 1, sum = 1;
  if (nu % 2 == 0) {
    // Abramowitz and Stegun 26.7.3, even df: sin(theta) times a finite series.
    for (std::int64_t k = 1; k <= (nu - 2) / 2; ++k) {
      term *= c2 * static_cast<long double>(2 * k - 1) / static_cast<long double>(2 * k);
      sum += term;
    }
    return t / std::sqrt(r) * sum;
  }
  // Odd df: (2 / pi) (theta + sin(theta) cos(theta) times a finite series).
  const long double theta = std::atan(t / std::sqrt(n));
  constexpr long double pi = std::numbers::pi_v<long double>;
  if (nu == 1) return 2 * theta / pi;
  for (std::int64_t k = 1; k <= (nu - 3) / 2; ++k) {
    term *= c2 * static_cast<long double>(2 * k) / static_cast<long double>(2 * k + 1);
    sum += term;
  }
  return 2 / pi * (theta + t * std::sqrt(n) / r * sum);
}

double studentT95(std::int64_t degreesOfFreedom) {
  if (degreesOfFreedom < 1) return 0;
  if (degreesOfFreedom > SeriesFrom)
    return toTwelveDecimals(cornishFisher(static_cast<long double>(degreesOfFreedom)));
  long double low = 0, high = 2;
  while (studentCentralProbability(high, degreesOfFreedom) < Confidence) high *= 2;
  for (int i = 0; i < 200; ++i) {
    const long double middle = (low + high) / 2;
    if (middle <= low || middle >= high) break;
    if (studentCentralProbability(middle, degreesOfFreedom) < Confidence)
      low = middle;
    else
      high = middle;
  }
  return toTwelveDecimals((low + high) / 2);
}

SampleSummary summarize(const std::vector<double>& values) {
  SampleSummary summary;
  if (values.empty() || values.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return summary;
  summary.n = static_cast<std::int32_t>(values.size());
  const long double n = summary.n;
  long double sum = 0;
  for (const double v : values) sum += v;
  const long double mean = sum / n;
  summary.mean = static_cast<double>(mean);
  if (summary.n < 2) return summary;
  long double squares = 0;
  for (const double v : values) squares += (v - mean) * (v - mean);
  const long double s = std::sqrt(squares / (n - 1));
  const long double u = s / std::sqrt(n);
  const double t = studentT95(summary.n - 1);
  summary.standardDeviation = static_cast<double>(s);
  summary.standardUncertainty = static_cast<double>(u);
  summary.studentT = t;
  summary.halfWidth = static_cast<double>(t * u);
  return summary;
}

std::optional<RoundedResult> roundResult(double mean, double halfWidth) {
  if (!std::isfinite(mean) || !std::isfinite(halfWidth) || halfWidth < 0) return std::nullopt;
  RoundedResult result;
  if (halfWidth == 0) {
    result.decimals = mean == 0 ? 0 : 2 - decimalExponent(std::fabs(static_cast<long double>(mean)));
  } else {
    const long double h = halfWidth;
    const std::int32_t e = decimalExponent(h);
    const bool firstDigitOne = scaled(h, -e) < 2;
    result.decimals = (firstDigitOne ? 1 : 0) - e;
    const std::optional<std::int64_t> width = roundedUnits(scaled(h, result.decimals));
    if (!width) return std::nullopt;
    result.halfWidth = *width;
    // One digit that rounds up to ten (0.096 to 0.10) is 0.1.
    if (!firstDigitOne && result.halfWidth == 10) {
      result.halfWidth = 1;
      --result.decimals;
    }
  }
  const std::optional<std::int64_t> units = roundedUnits(scaled(mean, result.decimals));
  if (!units) return std::nullopt;
  result.mean = *units;
  return result;
}

std::string formatUnits(std::int64_t units, std::int32_t decimals, std::string_view decimalSeparator) {
  const bool negative = units < 0;
  const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(units)
                                           : static_cast<std::uint64_t>(units);
  std::string digits = std::to_string(magnitude);
  if (decimals <= 0) {
    if (magnitude != 0) digits.append(static_cast<std::size_t>(-static_cast<std::int64_t>(decimals)), '0');
  } else {
    const auto places = static_cast<std::size_t>(decimals);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, decimalSeparator);
  }
  return (negative ? "-" : "") + digits;
}

}  // namespace kalvor
