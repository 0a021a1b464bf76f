/*
 * Formats integers as plain text views, as clock text and as file sizes. The clock text takes its
 * minutes and seconds through floorModulo, so negative counts also give two-digit fields.
 */
#include "lib_base/extension/int_extension.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

#include "generated/json/base/dart_number.h"
#include "lib_base/extension/string_extension.h"

namespace IntExtension {
namespace {

constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;
constexpr double kBytesPerUnitStep = 1024;
constexpr std::array<QLatin1StringView, 5> kFileSizeUnits{
    QLatin1StringView("B"), QLatin1StringView("KB"), QLatin1StringView("MB"),
    QLatin1StringView("GB"), QLatin1StringView("TB")};

// The remainder taken non-negative, as the minutes and seconds of a negative count are.
int64_t floorModulo(int64_t value, int64_t divisor) {
    // The % operator keeps the sign of the value: -5 % 60 is -5, and adding 60 before the second
    // remainder gives 55.
    return ((value % divisor) + divisor) % divisor;
}

QString twoDigits(int64_t value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

TextView* toText(int64_t value, const QColor& color, qreal designSize, bool bold) {
    StringExtension::TextOptions options;
    options.bold = bold;
    options.color = color;
    return StringExtension::toText(QString::number(value), designSize, options);
}

QString toTimeFormatMMSS(int64_t seconds) {
    // Whole hours are dropped first. For -5 the remainder is 3595, which holds 59 minutes, and the
    // text becomes "59:55".
    const int64_t minutes = floorModulo(seconds, kSecondsPerHour) / kSecondsPerMinute;
    return twoDigits(minutes) + u':' + twoDigits(floorModulo(seconds, kSecondsPerMinute));
}

QString formatFileSize(int64_t bytes) {
    if (bytes < 1) {
        return QStringLiteral("0 B");
    }
    const double size = double(bytes);
    // Sizes past the last unit stay in it.
    const int unit = std::min(int(std::floor(std::log(size) / std::log(kBytesPerUnitStep))),
                              int(kFileSizeUnits.size()) - 1);
    const double value = size / std::pow(kBytesPerUnitStep, unit);
    return dart::toStringAsFixed(value, 0) + u' ' + kFileSizeUnits[unit];
}

}  // namespace IntExtension
