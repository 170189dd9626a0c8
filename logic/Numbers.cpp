#include "Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <version>

// Where the standard library has no floating-point from_chars (the C++
// library of the WebAssembly build), a stream reads decimals. The fuzzers
// build that reader here too (KALVOR_READ_BY_STREAM), to try it as well.
#if defined(__cpp_lib_to_chars) && !defined(KALVOR_READ_BY_STREAM)
#define KALVOR_READ_BY_FROM_CHARS 1
#endif

#if !defined(KALVOR_READ_BY_FROM_CHARS)
#include <locale>
#include <sstream>
#include <string>
#endif

namespace kalvor {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimLeft(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads the whole of s (digits, a point, an exponent) as the nearest double.
// Where the standard library has no floating-point from_chars (the C++
// library of the WebAssembly build), a stream in the classic locale reads
// it: it rounds the same way and, unlike strtod, never takes a decimal comma
// from the user's locale.
bool readWholeDouble(std::string_view s, double& value) {
#if defined(KALVOR_READ_BY_FROM_CHARS)
  const auto [end, error] =
      std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  return error == std::errc() && end == s.data() + s.size();
#else
  // from_chars' general format takes no hexadecimal digits; a stream would.
  for (char c : s)
    if (!isDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return false;
  std::istringstream in{std::string(s)};
  in.imbue(std::locale::classic());
  in >> value;
  return !in.fail() && in.peek() == std::char_traits<char>::eof();
#endif
}

}  // namespace

std::optional<double> readDecimal(std::string_view text) {
  std::string_view s = trimRight(trimLeft(text));
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // from_chars would also take "inf", "nan" and a second sign; a number
  // here starts with a digit or with a point followed by a digit.
  if (s.empty()) return std::nullopt;
  if (!isDigit(s.front()) && !(s.front() == '.' && s.size() > 1 && isDigit(s[1])))
    return std::nullopt;
  double value = 0;
  if (!readWholeDouble(s, value) || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<std::int32_t> readInteger(std::string_view text) {
  std::string_view s = trimLeft(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (char c : s) {
    if (!isDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
      return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string fixed2(std::int64_t milliseconds) {
  // Work on the magnitude in unsigned arithmetic so that the most negative
  // count cannot overflow.
  const bool negative = milliseconds < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(milliseconds)
               : static_cast<std::uint64_t>(milliseconds);
  // Halves (a count ending in 5) go up, away from zero.
  const std::uint64_t hundredths = magnitude / 10 + (magnitude % 10 >= 5 ? 1 : 0);
  const std::uint64_t cents = hundredths % 100;
  std::string text = negative ? "-" : "";
  text += std::to_string(hundredths / 100);
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  text += static_cast<char>('0' + cents % 10);
  return text;
}

std::string formatHundredths(std::int64_t hundredths, std::string_view decimalSeparator) {
  const bool negative = hundredths < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(hundredths)
               : static_cast<std::uint64_t>(hundredths);
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 100);
  const std::uint64_t cents = magnitude % 100;
  if (cents != 0) {
    text += decimalSeparator;
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

long double roundHalfEven(long double value) {
  const long double floor = std::floor(value);
  const long double fraction = value - floor;
  if (fraction > 0.5L) return floor + 1;
  if (fraction < 0.5L) return floor;
  return std::fmod(floor, 2.0L) == 0 ? floor : floor + 1;
}

}  // namespace kalvor
