/*
 * Converts epoch numbers, ISO texts and durations into local dates, display strings and
 * comparisons with the present. Loosely typed timestamps first pass through one helper that yields
 * a whole number, yields nothing for other kinds, or throws for unreadable text; each caller then
 * picks the unit and its own fallback. The present comes from the Clock passed in, read in
 * microseconds and scaled down by integer division. Nothing is kept between calls.
 */
#include "utils/date_time_utils.h"

#include <stdexcept>

#include "generated/json/base/dart_number.h"
#include "utils/clog.h"

namespace {

constexpr qint64 kDateMillisThreshold = 1000000000000LL;

// Doubles and booleans are left out, so a value such as 1.0 counts as another kind and is not
// rounded.
bool dateIsWholeNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

bool dateIsText(const QVariant& value) {
    return value.typeId() == QMetaType::QString;
}

// A whole number or its text; none for values of other kinds.
std::optional<qint64> dateTimestampValue(const QVariant& value) {
    if (dateIsText(value)) {
        const auto parsed = dart::tryParseInt(value.toString());
        // Throwing here keeps bad text apart from the empty result, which callers replace with a
        // default.
        if (!parsed) {
            throw std::invalid_argument("not a whole number: " + value.toString().toStdString());
        }
        return *parsed;
    }
    if (dateIsWholeNumber(value)) {
        return value.toLongLong();
    }
    return std::nullopt;
}

qint64 dateNowMicros(const Clock& clock) {
    return std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch())
        .count();
}

// The width is a minimum: 5 gives "05", while 100 stays "100".
QString dateTwoDigits(qint64 value) {
    return QString("%1").arg(value, 2, 10, QChar('0'));
}

// The remainder of a division by a positive divisor, never negative.
qint64 dateNonNegativeModulo(qint64 value, qint64 divisor) {
    // In C++ the remainder takes the dividend's sign: -1500 % 60000 is -1500, which the next line
    // lifts to 58500.
    const qint64 remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

}  // namespace

QDateTime DateTimeUtils::convertUtcStringToDateTime(const QString& text) {
    QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        throw std::invalid_argument("not an ISO 8601 date-time: " + text.toStdString());
    }
    return parsed.toLocalTime();
}

DateTimeUtils::WeekBounds DateTimeUtils::getWeekStartAndEnd(const QDateTime& date) {
    const QDateTime local = date.toLocalTime();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday moves back 2 days and a
    // Sunday 6.
    const QDate monday = local.date().addDays(1 - local.date().dayOfWeek());
    const QDateTime start(monday, QTime(0, 0));
    return {start, start.addSecs(7 * 24 * 3600)};
}

QString DateTimeUtils::getDateTimeStringFromTimeStamp(const QVariant& timestamp,
                                                      const QString& formatStr) {
    std::optional<qint64> value = dateTimestampValue(timestamp);
    if (!value) {
        clog("DateTimeUtils getDateTimeStringFromTimeStamp error: timestamp error type");
    }
    const qint64 stamp = value.value_or(0);
    // The length is that of the printed number, so a minus sign counts as one of the ten
    // characters.
    const qint64 ms = QString::number(stamp).size() <= 10 ? stamp * 1000 : stamp;
    return QDateTime::fromMSecsSinceEpoch(ms).toString(formatStr);
}

qint64 DateTimeUtils::getNowTimeStamp(bool isMillisecond, const Clock& clock) {
    const qint64 micros = dateNowMicros(clock);
    return isMillisecond ? micros / 1000 : micros / 1000000;
}

QString DateTimeUtils::formatTime(qint64 ms) {
    const qint64 minutes = ms / 60000;
    const qint64 seconds = dateNonNegativeModulo(ms, 60000) / 1000;
    // Cut off, not rounded: 5239 ms still shows 23 hundredths.
    const qint64 hundredths = dateNonNegativeModulo(ms, 1000) / 10;
    if (minutes <= 0) {
        return QString::number(seconds) + "." + dateTwoDigits(hundredths) + "秒";
    }
    return dateTwoDigits(minutes) + "分" + dateTwoDigits(seconds) + "." +
           dateTwoDigits(hundredths) + "秒";
}

QString DateTimeUtils::getRklTestTimeByPaper(qint64 ms) {
    return dateTwoDigits(ms / 60000) + ":" +
           dateTwoDigits(dateNonNegativeModulo(ms, 60000) / 1000) + "." +
           dateTwoDigits(dateNonNegativeModulo(ms, 1000) / 10);
}

QString DateTimeUtils::formatDuration(std::chrono::milliseconds duration) {
    // Both counts are totals and are wrapped below: 3725 s is 62 minutes, shown as "02:05".
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    return dateTwoDigits(dateNonNegativeModulo(minutes, 60)) + ":" +
           dateTwoDigits(dateNonNegativeModulo(seconds, 60));
}

qint64 DateTimeUtils::getDiffSecondsCompareNow(qint64 epochMs, const Clock& clock) {
    // Division truncates towards zero, so moments less than a second away on either side give 0.
    return (dateNowMicros(clock) - epochMs * 1000) / 1000000;
}

bool DateTimeUtils::isEarlierThanNow(const QVariant& timestamp, int days, const Clock& clock) {
    const std::optional<qint64> value = dateTimestampValue(timestamp);
    if (!value) {
        return true;
    }
    const qint64 ms = *value >= kDateMillisThreshold ? *value : *value * 1000;
    // Widening days first keeps the product in 64 bits; one day is already 86400000000
    // microseconds. Negative days move the limit into the past.
    const qint64 limitMicros = dateNowMicros(clock) + qint64(days) * 24 * 3600 * 1000000;
    // Strict comparison: a timestamp exactly at the limit is not earlier.
    return ms * 1000 < limitMicros;
}
