// Locale-free reading and writing of numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "Numbers.h"

namespace kalvor {
namespace {

// Table-driven checks of five functions from Numbers.h: two that read text into numbers, two that
// write counts as text and one that rounds. Each table row holds a test name, an input and the
// exact result, and the parameterized test above the table hands that row to one function. Both
// readers share this row type and signal a refusal with an empty optional. Rows share no state, so
// they can run alone and in any order.
template <typename T>
struct ReadCase {
  // Becomes part of the test's name, so it must be unique within its table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* text;
  // nullopt means the text must be refused, which keeps a refusal distinct from a zero that was
  // read.
  std::optional<T> expected;
};

// Turns the row's C string into the std::string that the name generators of the four tables here
// return.
std::string nameOf(const char* name) { return name; }

using DecimalCase = ReadCase<double>;

class ReadDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimalTest, ReadsOrRefuses) {
  // The comparison is exact, without a tolerance, because some rows tell neighbouring doubles
  // apart. The quotes in the message make leading and trailing blanks visible when a row fails.
  EXPECT_EQ(readDecimal(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Blanks and tabs around the number are accepted, but a blank inside it or a newline after it is
// not. The words inf and nan and hexadecimal notation are refused, though strtod would take them.
// 1e400 lies beyond the largest double and gives a refusal instead of infinity. 9007199254740993
// is 2^53 + 1, midway between two doubles, and goes to the one with the even significand,
// 9007199254740992.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadDecimalTest,
    ::testing::Values(
        DecimalCase{"Plain", "3.5", 3.5}, DecimalCase{"LeadingBlank", " 3.5", 3.5},
        DecimalCase{"TrailingBlank", "3.5 ", 3.5}, DecimalCase{"Tabs", "\t3.5\t", 3.5},
        DecimalCase{"Plus", "+3.5", 3.5}, DecimalCase{"Minus", "-3.5", -3.5},
        DecimalCase{"Exponent", "35e-1", 3.5}, DecimalCase{"CapitalExponent", "3.5E0", 3.5},
        DecimalCase{"ExponentWithPlus", "0.35e+1", 3.5},
        DecimalCase{"NoIntegerPart", ".5", 0.5}, DecimalCase{"SignedNoIntegerPart", "-.5", -0.5},
        DecimalCase{"NoFraction", "5.", 5.0}, DecimalCase{"Integer", "7", 7.0},
        DecimalCase{"Hundredth", "0.01", 0.01},
        DecimalCase{"Largest", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        DecimalCase{"Empty", "", std::nullopt}, DecimalCase{"Blank", "  ", std::nullopt},
        DecimalCase{"LoneSign", "+", std::nullopt}, DecimalCase{"LonePoint", ".", std::nullopt},
        DecimalCase{"SignAndPoint", "-.", std::nullopt},
        DecimalCase{"DecimalComma", "3,5", std::nullopt},
        DecimalCase{"Unit", "3.5 mm", std::nullopt},
        DecimalCase{"BlankInside", "3. 5", std::nullopt},
        DecimalCase{"Letters", "abc", std::nullopt},
        DecimalCase{"Infinity", "inf", std::nullopt},
        DecimalCase{"SignedInfinity", "-infinity", std::nullopt},
        DecimalCase{"NotANumber", "nan", std::nullopt},
        DecimalCase{"Hexadecimal", "0x1p1", std::nullopt},
        DecimalCase{"DoubleSign", "--3.5", std::nullopt},
        DecimalCase{"MixedSigns", "+-3.5", std::nullopt},
        DecimalCase{"TwoPoints", "3.5.1", std::nullopt},
        DecimalCase{"OpenExponent", "3.5e", std::nullopt},
        DecimalCase{"ExponentSignOnly", "3.5e+", std::nullopt},
        DecimalCase{"LoneExponent", "e5", std::nullopt},
        DecimalCase{"Overflow", "1e400", std::nullopt},
        DecimalCase{"SignInside", "3-5", std::nullopt},
        DecimalCase{"ExponentTwoSigns", "3e+-1", std::nullopt},
        DecimalCase{"Nearest", "0.1000000000000000055511151231257827", 0.1},
        DecimalCase{"HalfwayToEven", "9007199254740993", 9007199254740992.0},
        DecimalCase{"NewlineAfter", "3.5\n", std::nullopt}),
    [](const auto& info) { return nameOf(info.param.name); });

using IntegerCase = ReadCase<std::int32_t>;

class ReadIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ReadIntegerTest, ReadsLikeASpinBox) {
  EXPECT_EQ(readInteger(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Unlike the decimal reader, this one accepts a blank only in front: " 7" reads as 7 but "7 " is
// refused. Values outside 32 bits are refused, neither wrapped nor clamped: 2147483647 is read,
// 2147483648 is not. ManyDigits would overflow even a 64-bit accumulator.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadIntegerTest,
    ::testing::Values(
        IntegerCase{"Plain", "40", 40}, IntegerCase{"LeadingBlank", " 7", 7},
        IntegerCase{"Plus", "+5", 5}, IntegerCase{"Minus", "-5", -5},
        IntegerCase{"LeadingZeros", "007", 7}, IntegerCase{"Largest", "2147483647", 2147483647},
        IntegerCase{"Smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        IntegerCase{"Empty", "", std::nullopt}, IntegerCase{"LoneMinus", "-", std::nullopt},
        IntegerCase{"LonePlus", "+", std::nullopt},
        IntegerCase{"BlankAfterSign", "- 5", std::nullopt},
        IntegerCase{"TrailingLetter", "12a", std::nullopt},
        IntegerCase{"TrailingBlank", "7 ", std::nullopt},
        IntegerCase{"AboveLargest", "2147483648", std::nullopt},
        IntegerCase{"BelowSmallest", "-2147483649", std::nullopt},
        IntegerCase{"ManyDigits", "99999999999999999999999", std::nullopt},
        IntegerCase{"MixedSigns", "+-1", std::nullopt},
        IntegerCase{"DecimalPoint", "1.5", std::nullopt},
        IntegerCase{"DecimalComma", "1,5", std::nullopt}),
    [](const auto& info) { return nameOf(info.param.name); });

struct Fixed2Case {
  const char* name;
  // A whole count, so a half is an exact tie, which a binary fraction of a second often can't
  // represent.
  std::int64_t milliseconds;
  const char* expected;
};

class Fixed2Test : public ::testing::TestWithParam<Fixed2Case> {};

TEST_P(Fixed2Test, WritesTwoDecimalsHalvesUp) {
  EXPECT_EQ(fixed2(GetParam().milliseconds), GetParam().expected);
}

// Output is in seconds, and ties go away from zero on both sides: 1225 is 122.5 hundredths and
// gives "1.23", -1225 gives "-1.23". The sign survives rounding to zero, so -4 gives "-0.00". A
// carry may run through every digit: 999'995 becomes "1000.00". The smallest int64 has no positive
// counterpart, so negating it in the same type would overflow.
INSTANTIATE_TEST_SUITE_P(
    Table, Fixed2Test,
    ::testing::Values(
        Fixed2Case{"Zero", 0, "0.00"}, Fixed2Case{"Exact", 1230, "1.23"},
        // A binary double of 1.225 lies below the half; the count does not.
        Fixed2Case{"HalfUpFromEven", 1225, "1.23"}, Fixed2Case{"HalfUpFromOdd", 1235, "1.24"},
        Fixed2Case{"HalfCarriesIntoTenths", 1005, "1.01"},
        Fixed2Case{"FiveMilliseconds", 5, "0.01"}, Fixed2Case{"FourMilliseconds", 4, "0.00"},
        Fixed2Case{"CarriesIntoSeconds", 999'995, "1000.00"},
        Fixed2Case{"AlmostADay", 86'399'999, "86400.00"},
        Fixed2Case{"Negative", -1225, "-1.23"}, Fixed2Case{"NegativeHalf", -5, "-0.01"},
        Fixed2Case{"NegativeRoundsToZero", -4, "-0.00"},
        Fixed2Case{"NegativeAcrossMidnight", -86'398'000, "-86398.00"},
        Fixed2Case{"Smallest", std::numeric_limits<std::int64_t>::min(),
                   "-9223372036854775.81"}),
    [](const auto& info) { return nameOf(info.param.name); });

struct HundredthsCase {
  const char* name;
  std::int64_t hundredths;
  // A string and not a char, since a separator such as U+066B takes more than one byte in UTF-8.
  const char* separator;
  const char* expected;
};

class FormatHundredthsTest : public ::testing::TestWithParam<HundredthsCase> {};

TEST_P(FormatHundredthsTest, WritesGeneralFormat) {
  EXPECT_EQ(formatHundredths(GetParam().hundredths, GetParam().separator), GetParam().expected);
}

// Unlike fixed2, trailing zeros are dropped, and the separator goes with them when no decimals
// remain: 280 gives "2.8" and 400 gives "4". A zero before a nonzero digit stays, as in 401,
// "4.01", and 5, "0.05".
INSTANTIATE_TEST_SUITE_P(
    Table, FormatHundredthsTest,
    ::testing::Values(HundredthsCase{"TwoDecimals", 284, ".", "2.84"},
                      HundredthsCase{"TrailingZeroDropped", 280, ".", "2.8"},
                      HundredthsCase{"WholeNumber", 400, ".", "4"},
                      HundredthsCase{"ZeroTenths", 401, ".", "4.01"},
                      HundredthsCase{"BelowOne", 5, ".", "0.05"},
                      HundredthsCase{"Zero", 0, ".", "0"},
                      HundredthsCase{"Comma", 284, ",", "2,84"},
                      HundredthsCase{"CommaWholeNumber", 400, ",", "4"},
                      HundredthsCase{"MultiByteSeparator", 250, "\u066B", "2\u066B5"},
                      HundredthsCase{"Negative", -284, ".", "-2.84"}),
    [](const auto& info) { return nameOf(info.param.name); });

TEST(RoundHalfEvenTest, TiesGoToEven) {
  // The halves are exact in binary, so these are true ties: 42'187.5 goes up to the even 42'188,
  // 126'562.5 down to the even 126'562. 2.4999 and 2.5000001 are no ties and go to the nearest
  // integer. 1e30 exceeds the 64-bit integers, so a detour through one would fail here. For -0.5 a
  // result of -0.0 passes as well, since it compares equal to 0.
  const struct {
    long double value, expected;
  } cases[] = {{0.5L, 0},     {1.5L, 2},   {2.5L, 2},     {3.5L, 4},        {-0.5L, 0},
               {-1.5L, -2},   {-2.5L, -2}, {2.4999L, 2},  {2.5000001L, 3},  {-3.7L, -4},
               {1e30L, 1e30L}, {42'187.5L, 42'188}, {126'562.5L, 126'562}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace kalvor
