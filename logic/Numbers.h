#pragma once
// Reading and writing numbers independently of the user's locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalvor {

// Reads a decimal number written with a point: blanks before and after,
// an optional sign, digits with an optional fraction and an optional
// exponent (E or e). Anything else (a comma, text after the number, an
// empty text, inf or nan, a result that does not fit a double) is refused.
std::optional<double> readDecimal(std::string_view text);

// Reads an integer as the spin boxes do: leading blanks, at most one sign,
// then digits and nothing after them. Refused when it is anything else or
// does not fit a signed 32-bit integer.
std::optional<std::int32_t> readInteger(std::string_view text);

// A count of milliseconds as seconds with exactly two decimals and a point,
// halves rounded away from zero ("1.23" for 1225); a minus whenever the
// count is negative, "-0.00" included.
std::string fixed2(std::int64_t milliseconds);

// hundredths / 100 in general format: no trailing zeros after the separator
// and no separator when the fraction is zero ("2.8", "4", "2,84").
std::string formatHundredths(std::int64_t hundredths, std::string_view decimalSeparator);

// Rounds to the nearest integer, ties to even, whatever the floating-point
// environment. The argument must be finite.
long double roundHalfEven(long double value);

}  // namespace kalvor
