// Feeds arbitrary bytes to readDecimal, the reader of the ball's diameter,
// and checks what it promises:
// - an accepted value is finite;
// - it round-trips: written back in the shortest form std::to_chars gives
//   and read again, it is the same double, bit for bit (so -0 stays -0);
// - it is the double that strtod, the C library's correctly rounded reader,
//   gives for the same text;
// - only texts of the grammar below are accepted, and every text of the
//   grammar whose number lies well inside the range of a double is.
// Grammar: blanks* sign? mantissa exponent? blanks*, where the mantissa is
// digits* ['.' digits*] with at least one digit, the exponent (e|E) sign?
// digits+, and a blank is a space or a tab.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "FuzzCheck.h"
#include "Numbers.h"

namespace {

using kalvor::fuzz::require;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Beyond this an exponent is only counted as "huge": the number is then far
// outside the range anyway, and the sums below cannot overflow.
constexpr std::int64_t ExponentCap = 1'000'000'000;

struct Reference {
  bool grammatical = false;
  // The number is zero or its magnitude lies between 1e-301 and 1e300, so
  // it is a normal, finite double and any reader must accept it.
  bool wellInRange = false;
  // The text without the blanks around it.
  std::string_view core;
};

Reference judge(std::string_view text) {
  Reference ref;
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  const std::string_view s = text.substr(begin, end - begin);
  ref.core = s;

  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;

  // Mantissa. The value is 0.d1d2d3... * 10^point where d1 is the first
  // non-zero digit; point counts from the decimal point's position.
  std::int64_t digits = 0;
  std::int64_t integerDigits = 0;
  std::int64_t firstNonZero = -1;  // index among all mantissa digits
  while (i < s.size() && isDigit(s[i])) {
    if (firstNonZero < 0 && s[i] != '0') firstNonZero = digits;
    ++digits;
    ++integerDigits;
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) {
      if (firstNonZero < 0 && s[i] != '0') firstNonZero = digits;
      ++digits;
      ++i;
    }
  }
  if (digits == 0) return ref;

  std::int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      negative = s[i] == '-';
      ++i;
    }
    if (i == s.size() || !isDigit(s[i])) return ref;
    while (i < s.size() && isDigit(s[i])) {
      exponent = exponent * 10 + (s[i] - '0');
      if (exponent > ExponentCap) exponent = ExponentCap;
      ++i;
    }
    if (negative) exponent = -exponent;
  }
  if (i != s.size()) return ref;

  ref.grammatical = true;
  if (firstNonZero < 0) {
    ref.wellInRange = true;  // all digits are zero: the number is 0
  } else {
    const std::int64_t point = integerDigits - firstNonZero + exponent;
    ref.wellInRange = point >= -300 && point <= 300;
  }
  return ref;
}

std::uint64_t bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::string show(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<double> read = kalvor::readDecimal(text);
  const Reference ref = judge(text);

  if (!read) {
    require(!(ref.grammatical && ref.wellInRange), text,
            "readDecimal refused a well-formed number inside the range of a double");
    return 0;
  }
  const double value = *read;
  require(ref.grammatical, text, "readDecimal accepted a text outside the number grammar",
          show(value));
  require(std::isfinite(value), text, "readDecimal accepted a value that is not finite");

  // Round trip through the shortest text that identifies the double.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  require(written.ec == std::errc(), text, "std::to_chars could not write the value");
  const std::string_view back(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::optional<double> again = kalvor::readDecimal(back);
  require(again.has_value(), text, "readDecimal refused its own value written back", back);
  require(bits(*again) == bits(value), text,
          "value written back and read again is a different double",
          std::string(back) + " read as " + show(*again));

  // The same text through strtod (the "C" locale is in force: a point).
  const std::string core(ref.core);
  char* end = nullptr;
  errno = 0;
  const double expected = std::strtod(core.c_str(), &end);
  require(end == core.c_str() + core.size(), text, "strtod did not read the whole number");
  require(bits(expected) == bits(value), text, "readDecimal and strtod give different doubles",
          show(value) + " vs " + show(expected));
  return 0;
}
