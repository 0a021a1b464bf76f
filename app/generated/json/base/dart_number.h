#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringView>

// Number text and arithmetic with the results the server and the stored files expect:
// doubles print as "85.0", fixed decimals round exact ties away from zero, division truncates.
namespace dart {

// Shortest text that reads back to the same value, ".0" on whole values, exponent form below
// 1e-6 and from 1e21 ("1e-7", "1.5e+21"); "NaN", "Infinity", "-Infinity", "-0.0".
QString doubleToString(double value);

// Exactly `fractionDigits` decimals (0 to 20) of the exact binary value, ties away from zero
// (0.125 -> "0.13", 1.005 -> "1.00"); from 1e21 in magnitude the text of doubleToString.
// Throws std::out_of_range for other digit counts.
QString toStringAsFixed(double value, int fractionDigits);

// The whole number nearest to the value, halves away from zero. Throws std::domain_error for
// NaN and infinities; values beyond the 64-bit range saturate.
int64_t roundHalfAwayFromZero(double value);

// The value truncated toward zero. Throws std::domain_error for NaN and infinities; values
// beyond the 64-bit range saturate.
int64_t truncateToInt(double value);

// Integer division truncating toward zero. Throws std::domain_error when dividing by zero.
int64_t truncatingDivide(int64_t dividend, int64_t divisor);

// An integer text: optional blanks around, optional sign, decimal digits or "0x" and hex digits,
// within 64 bits. Anything else gives no value.
std::optional<int64_t> tryParseInt(QStringView text);

// A real-number text: optional blanks around, optional sign, then "NaN", "Infinity" or decimal
// digits with an optional fraction and exponent. Anything else gives no value.
std::optional<double> tryParseDouble(QStringView text);

}  // namespace dart
