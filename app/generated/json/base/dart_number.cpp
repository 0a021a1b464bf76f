#include "generated/json/base/dart_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dart {
namespace {

constexpr double kTwoPow63 = 9223372036854775808.0;

// The shortest round-trip digits of a finite, non-zero magnitude and the decimal exponent of
// the first digit: 1234.5 -> ("12345", 3).
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

ShortestDigits shortestDigitsOf(double magnitude) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific);
    const std::string_view text(buffer.data(), result.ptr - buffer.data());
    const auto ePos = text.find('e');
    ShortestDigits out;
    for (const char c : text.substr(0, ePos)) {
        if (c != '.') {
            out.digits.push_back(c);
        }
    }
    const auto exponentText = text.substr(ePos + 1);
    const char* first = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(first, exponentText.data() + exponentText.size(), out.exponent);
    return out;
}

std::string decimalForm(const ShortestDigits& d) {
    const int count = static_cast<int>(d.digits.size());
    std::string out;
    if (d.exponent < 0) {
        out.append("0.").append(static_cast<size_t>(-d.exponent - 1), '0').append(d.digits);
        return out;
    }
    const int integerDigits = d.exponent + 1;
    if (count <= integerDigits) {
        out.append(d.digits).append(static_cast<size_t>(integerDigits - count), '0').append(".0");
        return out;
    }
    out.append(d.digits, 0, static_cast<size_t>(integerDigits)).push_back('.');
    out.append(d.digits, static_cast<size_t>(integerDigits));
    return out;
}

std::string exponentialForm(const ShortestDigits& d) {
    std::string out(1, d.digits.front());
    if (d.digits.size() > 1) {
        out.push_back('.');
        out.append(d.digits, 1);
    }
    out.append(d.exponent > 0 ? "e+" : "e-").append(std::to_string(std::abs(d.exponent)));
    return out;
}

// Adds one unit in the last place of a digit string, growing it on a carry out of the front.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

int64_t saturatingToInt(double whole) {
    if (whole >= kTwoPow63) {
        return std::numeric_limits<int64_t>::max();
    }
    if (whole < -kTwoPow63) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(whole);
}

void requireFinite(double value, const char* operation) {
    if (!std::isfinite(value)) {
        throw std::domain_error(std::string(operation) + ": " +
                                (std::isnan(value) ? "NaN" : "Infinity") + " has no integer value");
    }
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int hexDigitValue(QChar c) {
    if (isAsciiDigit(c)) {
        return c.unicode() - u'0';
    }
    const char16_t lower = c.toLower().unicode();
    return lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : -1;
}

// Magnitude digits of an integer text in the given base, or no value on overflow of 2^63.
std::optional<uint64_t> parseMagnitude(QStringView digits, int base) {
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    constexpr uint64_t kLimit = uint64_t{1} << 63;
    uint64_t magnitude = 0;
    for (const QChar c : digits) {
        const int digit =
            base == 16 ? hexDigitValue(c) : (isAsciiDigit(c) ? c.unicode() - u'0' : -1);
        if (digit < 0) {
            return std::nullopt;
        }
        if (magnitude > (kLimit - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) {
            return std::nullopt;
        }
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    return magnitude;
}

// Checks the decimal grammar digits* [. digits*] [(e|E) [sign] digits+] with at least one
// mantissa digit, and estimates the decimal exponent of the first significant digit so that an
// out-of-range read can be told apart as overflow (positive) or underflow.
bool checkDecimalGrammar(std::string_view body, long long& magnitudeExponent) {
    size_t i = 0;
    size_t integerDigits = 0;
    size_t leadingZeros = 0;
    bool significantSeen = false;
    long long firstSignificant = 0;
    for (; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i, ++integerDigits) {
        if (!significantSeen && body[i] != '0') {
            significantSeen = true;
            leadingZeros = integerDigits;
        }
    }
    if (significantSeen) {
        firstSignificant = static_cast<long long>(integerDigits - leadingZeros);
    }
    size_t fractionDigits = 0;
    if (i < body.size() && body[i] == '.') {
        for (++i; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i, ++fractionDigits) {
            if (!significantSeen && body[i] != '0') {
                significantSeen = true;
                firstSignificant = -static_cast<long long>(fractionDigits);
            }
        }
    }
    if (integerDigits + fractionDigits == 0) {
        return false;
    }
    long long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            negative = body[i] == '-';
            ++i;
        }
        const size_t start = i;
        for (; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i) {
            exponent = std::min(exponent * 10 + (body[i] - '0'), 1'000'000'000LL);
        }
        if (i == start) {
            return false;
        }
        exponent = negative ? -exponent : exponent;
    }
    magnitudeExponent = firstSignificant + exponent;
    return i == body.size();
}

}  // namespace

QString doubleToString(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    const QString sign = std::signbit(value) ? QStringLiteral("-") : QString();
    if (value == 0) {
        return sign + QStringLiteral("0.0");
    }
    const ShortestDigits digits = shortestDigitsOf(std::fabs(value));
    const bool decimal = digits.exponent >= -6 && digits.exponent < 21;
    return sign + QString::fromStdString(decimal ? decimalForm(digits) : exponentialForm(digits));
}

QString toStringAsFixed(double value, int fractionDigits) {
    if (fractionDigits < 0 || fractionDigits > 20) {
        throw std::out_of_range("toStringAsFixed: fraction digits must be 0 to 20, not " +
                                std::to_string(fractionDigits));
    }
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e21) {
        return doubleToString(value);
    }
    // Enough digits to print the binary value exactly, so the rounding below sees true ties.
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    const int exactDigits = std::clamp(53 - binaryExponent, 0, 1074);
    std::array<char, 1200> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, exactDigits);
    const std::string_view exact(buffer.data(), result.ptr - buffer.data());
    const auto point = exact.find('.');
    const std::string_view integerPart = exact.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : exact.substr(point + 1);

    std::string digits(integerPart);
    const size_t kept = std::min(fraction.size(), static_cast<size_t>(fractionDigits));
    digits += fraction.substr(0, kept);
    digits.append(static_cast<size_t>(fractionDigits) - kept, '0');
    if (fraction.size() > kept && fraction[kept] >= '5') {
        incrementDigits(digits);
    }
    // Keeping every digit, a point goes in front of the last fractionDigits of them.
    if (fractionDigits > 0) {
        digits.insert(digits.end() - fractionDigits, '.');
    }
    return (std::signbit(value) ? QStringLiteral("-") : QString()) + QString::fromStdString(digits);
}

int64_t roundHalfAwayFromZero(double value) {
    requireFinite(value, "round");
    return saturatingToInt(std::round(value));
}

int64_t truncateToInt(double value) {
    requireFinite(value, "toInt");
    return saturatingToInt(std::trunc(value));
}

int64_t truncatingDivide(int64_t dividend, int64_t divisor) {
    if (divisor == 0) {
        throw std::domain_error("IntegerDivisionByZeroException");
    }
    if (divisor == -1) {
        // Negating the smallest value wraps, as 64-bit integer arithmetic does.
        return static_cast<int64_t>(0 - static_cast<uint64_t>(dividend));
    }
    return dividend / divisor;
}

std::optional<int64_t> tryParseInt(QStringView text) {
    QStringView rest = text.trimmed();
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    const bool hex =
        rest.size() > 2 && rest.front() == u'0' && (rest[1] == u'x' || rest[1] == u'X');
    const auto magnitude = parseMagnitude(hex ? rest.mid(2) : rest, hex ? 16 : 10);
    if (!magnitude) {
        return std::nullopt;
    }
    if (negative) {
        return static_cast<int64_t>(0 - *magnitude);
    }
    if (*magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return std::nullopt;
    }
    return static_cast<int64_t>(*magnitude);
}

std::optional<double> tryParseDouble(QStringView text) {
    QStringView rest = text.trimmed();
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    const double sign = negative ? -1.0 : 1.0;
    if (rest == u"NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (rest == u"Infinity") {
        return sign * std::numeric_limits<double>::infinity();
    }
    if (std::any_of(rest.begin(), rest.end(), [](QChar c) { return c.unicode() > 127; })) {
        return std::nullopt;
    }
    const QByteArray ascii = rest.toLatin1();
    const std::string_view body(ascii.constData(), static_cast<size_t>(ascii.size()));
    long long magnitudeExponent = 0;
    if (!checkDecimalGrammar(body, magnitudeExponent)) {
        return std::nullopt;
    }
    double value = 0;
    const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        value = magnitudeExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return sign * value;
}

}  // namespace dart
