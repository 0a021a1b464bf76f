/*
 * Checks number helpers that reproduce Dart's number formatting, rounding, division and parsing in
 * C++. Formatting turns doubles into text, parsing goes back and returns no value for malformed
 * text, and the integer helpers stay within 64 bits by clamping or wrapping. Arguments without a
 * meaningful result, such as NaN for an integer or a zero divisor, throw instead. The tables aim
 * at the edges where the C++ standard functions behave differently or are undefined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "generated/json/base/dart_number.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whole values keep a ".0", so 85 is "85.0". Plain digits are used from 1e-6 up to just below
// 1e21, and an exponent outside that range. Otherwise the shortest digits that read back to the
// same double are written, hence the long form of 0.1 + 0.2.
TEST(DartNumberTest, DoubleToStringMatchesDartsTextForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {85, "85.0"},
        {85.5, "85.5"},
        {-3, "-3.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-6, "0.000001"},
        {1.5e-6, "0.0000015"},
        {1e-7, "1e-7"},
        {-1.25e-7, "-1.25e-7"},
        {1e20, "100000000000000000000.0"},
        {123456789012345680000.0, "123456789012345680000.0"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dart::doubleToString(c.value), QString::fromLatin1(c.text)) << c.text;
    }
}

// Rounding must use the stored binary value, not the decimal as typed: 9.995 lies just below the
// tie and gives "9.99". A negative value that rounds to zero keeps its sign, as in "-0.00". From
// 1e21 on, the digits argument is ignored and the exponent form is used.
TEST(DartNumberTest, ToStringAsFixedRoundsTheExactBinaryValueWithTiesAwayFromZero) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {0.125, 2, "0.13"},    // an exact tie
        {-0.125, 2, "-0.13"},  // ties go away from zero on both sides
        {2.5, 0, "3"},           {-2.5, 0, "-3"},
        {0.5, 0, "1"},           {1.005, 2, "1.00"},  // 1.005 is stored just below the tie
        {1.015, 2, "1.01"},      {85.456, 2, "85.46"},
        {90, 2, "90.00"},        {9.995, 2, "9.99"},
        {9.9951, 2, "10.00"},  // the carry runs into a new digit
        {99.5, 0, "100"},        {-0.001, 2, "-0.00"},
        {0, 3, "0.000"},         {1.0 / 3.0, 20, "0.33333333333333331483"},
        {5e-324, 3, "0.000"},    {123.456, 0, "123"},
        {1e21, 2, "1e+21"},      {kNaN, 2, "NaN"},
        {-kInf, 2, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dart::toStringAsFixed(c.value, c.digits), QString::fromLatin1(c.text))
            << c.value << " fixed " << c.digits;
    }
    // Valid digit counts run from 0 to 20; both neighbours of that range throw.
    EXPECT_THROW(dart::toStringAsFixed(1.0, 21), std::out_of_range);
    EXPECT_THROW(dart::toStringAsFixed(1.0, -1), std::out_of_range);
}

// Rounding takes ties away from zero, so -2.5 gives -3, while truncation gives -2. Values beyond
// int64_t are clamped to its limits, because a plain cast would be undefined in C++. NaN and
// infinity throw.
TEST(DartNumberTest, RoundingAndTruncationToIntegers) {
    const struct {
        double value;
        int64_t rounded;
        int64_t truncated;
    } cases[] = {
        {2.5, 3, 2},
        {-2.5, -3, -2},
        {2.4999, 2, 2},
        {-5.9, -6, -5},
        {0.5, 1, 0},
        {-0.5, -1, 0},
        {1e300, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
        {-1e300, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dart::roundHalfAwayFromZero(c.value), c.rounded) << c.value;
        EXPECT_EQ(dart::truncateToInt(c.value), c.truncated) << c.value;
    }
    EXPECT_THROW(dart::roundHalfAwayFromZero(kNaN), std::domain_error);
    EXPECT_THROW(dart::truncateToInt(kInf), std::domain_error);
}

TEST(DartNumberTest, TruncatingDivideCutsTowardZero) {
    EXPECT_EQ(dart::truncatingDivide(7, 2), 3);
    EXPECT_EQ(dart::truncatingDivide(-7, 2), -3);
    EXPECT_EQ(dart::truncatingDivide(7, -2), -3);
    // The true quotient is 2^63, one more than int64_t can hold, and the plain C++ division would
    // overflow. The result wraps back to the minimum.
    EXPECT_EQ(dart::truncatingDivide(std::numeric_limits<int64_t>::min(), -1),
              std::numeric_limits<int64_t>::min());
    EXPECT_THROW(dart::truncatingDivide(1, 0), std::domain_error);
}

// Surrounding spaces, a sign and a hex prefix in either case are accepted. The limits are
// asymmetric: 9223372036854775808 fails, yet it parses with a minus. Fractions are refused, not
// cut, so "5.9" gives no value.
TEST(DartNumberTest, TryParseIntAcceptsDecimalAndHexWithin64Bits) {
    const struct {
        const char16_t* text;
        std::optional<int64_t> value;
    } cases[] = {
        {u"12", 12},
        {u" -12 ", -12},
        {u"+7", 7},
        {u"0x1F", 31},
        {u"-0XfF", -255},
        {u"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {u"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {u"9223372036854775808", std::nullopt},
        {u"5.9", std::nullopt},
        {u"1e3", std::nullopt},
        {u"abc", std::nullopt},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"0x", std::nullopt},
        {u"１２", std::nullopt},  // full-width digits are not digits here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dart::tryParseInt(QStringView(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
    }
}

// Too large or too small numbers still parse, to infinity or to a signed zero. Only the exact
// names Infinity and NaN count; strtod would also take "inf", "nan" and "0x10".
TEST(DartNumberTest, TryParseDoubleAcceptsDecimalExponentAndNamedValues) {
    const struct {
        const char16_t* text;
        std::optional<double> value;
    } cases[] = {
        {u"5.9", 5.9},
        {u" -5.9 ", -5.9},
        {u"1.5e3", 1500.0},
        {u"1E-2", 0.01},
        {u".5", 0.5},
        {u"5.", 5.0},
        {u"+80", 80.0},
        {u"Infinity", kInf},
        {u"-Infinity", -kInf},
        {u"1e400", kInf},
        {u"-1e-400", -0.0},
        {u"abc", std::nullopt},
        {u"", std::nullopt},
        {u".", std::nullopt},
        {u"1e", std::nullopt},
        {u"0x10", std::nullopt},
        {u"inf", std::nullopt},
        {u"nan", std::nullopt},
        {u"1.0.0", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = dart::tryParseDouble(QStringView(c.text));
        EXPECT_EQ(parsed, c.value) << QString::fromUtf16(c.text).toStdString();
    }
    // NaN never equals itself, so it cannot sit in the table above and is tested apart.
    const auto nan = dart::tryParseDouble(u"NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
    // The table cannot see this sign either, since -0.0 == 0.0 holds.
    EXPECT_TRUE(std::signbit(*dart::tryParseDouble(u"-1e-400")));
}

}  // namespace
