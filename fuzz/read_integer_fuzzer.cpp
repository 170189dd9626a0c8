// Feeds arbitrary bytes to readInteger, the spin boxes' reading of their
// text, and checks what it promises:
// - an accepted value, printed with std::to_string and read again, is the
//   same integer;
// - it accepts exactly the texts blanks* sign? digits+ (a blank is a space
//   or a tab, nothing at all after the digits) whose value fits a signed
//   32-bit integer, and then gives that value; the reference below counts
//   in 64 bits with saturation, so long digit strings cannot fool it.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "Numbers.h"

namespace {

using kalvor::fuzz::require;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value the text stands for when it is an integer that fits 32 bits.
std::optional<std::int32_t> expectedValue(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  if (i == s.size()) return std::nullopt;
  // Anything above this is out of range whatever the sign; stop growing there.
  constexpr std::int64_t Cap = std::int64_t{1} << 40;
  std::int64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    if (!isDigit(s[i])) return std::nullopt;
    magnitude = magnitude * 10 + (s[i] - '0');
    if (magnitude > Cap) magnitude = Cap;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> read = kalvor::readInteger(text);
  const std::optional<std::int32_t> expected = expectedValue(text);

  if (!read) {
    require(!expected.has_value(), text, "readInteger refused an integer that fits 32 bits",
            expected ? std::to_string(*expected) : std::string());
    return 0;
  }
  require(expected.has_value(), text, "readInteger accepted a text that is not such an integer",
          std::to_string(*read));
  require(*read == *expected, text, "readInteger gives a different value",
          std::to_string(*read) + " instead of " + std::to_string(*expected));

  const std::string back = std::to_string(*read);
  const std::optional<std::int32_t> again = kalvor::readInteger(back);
  require(again.has_value(), text, "readInteger refused its own value written back", back);
  require(*again == *read, text, "value written back and read again is a different integer",
          back + " read as " + std::to_string(*again));
  return 0;
}
