#include "generated/json/base/json_value_convert.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTime>

#include <limits>

#include "generated/json/base/dart_number.h"

namespace {

// ISO 8601 as the server's time stamps write it: a date, optionally a time after "T" or a blank,
// optionally a zone ("Z" or an offset), with the compact forms without separators.
const QRegularExpression& jsonConvertIsoPattern() {
    // Callers rely on the group numbers: 1 to 3 are the date, 4 to 6 the time, 7 the fraction, 8
    // the whole zone, and 9 to 11 the sign, hours and minutes of the offset.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    return pattern;
}

std::optional<QDateTime> jsonConvertParseIso(const QString& text) {
    const auto match = jsonConvertIsoPattern().match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // A group that did not take part gives an empty string, which toInt reads as 0, so a bare date
    // means midnight.
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    const QString fraction = match.captured(7);
    // Padding on the right keeps the decimal place: "5" becomes 500 milliseconds. Digits after the
    // third are dropped, so "123456" gives 123.
    const int millis = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, u'0').toInt();
    int minute = number(5);
    const bool utc = match.capturedLength(8) > 0;
    // The offset is subtracted to reach UTC. For 10:00+08:00 the minutes become -480, and 600 -
    // 480 leaves 02:00.
    if (match.capturedLength(9) > 0) {
        const int offset = number(10) * 60 + number(11);
        minute += match.captured(9) == u"-" ? offset : -offset;
    }
    // Out-of-range months, days and times carry over into the next unit rather than fail.
    const QDate date = QDate(number(1), 1, 1).addMonths(number(2) - 1).addDays(number(3) - 1);
    // Carrying has already happened, so 2024-02-30 arrives here as 2024-03-01. QDate has no year
    // 0, so such a text ends here.
    if (!date.isValid()) {
        return std::nullopt;
    }
    // The sum may be negative or exceed a day, and addMSecs then moves the date: 01:00+08:00 falls
    // on the previous day in UTC.
    const qint64 sinceMidnight =
        ((qint64(number(4)) * 60 + minute) * 60 + number(6)) * 1000 + millis;
    return QDateTime(date, QTime(0, 0), utc ? Qt::UTC : Qt::LocalTime).addMSecs(sinceMidnight);
}

}  // namespace

namespace json_convert_detail {

QString toText(const nlohmann::ordered_json& value) {
    using Kind = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Kind::string:
            return QString::fromStdString(value.get_ref<const std::string&>());
        case Kind::number_integer:
            return QString::number(value.get<int64_t>());
        case Kind::number_unsigned:
            return QString::number(value.get<uint64_t>());
        case Kind::number_float:
            return dart::doubleToString(value.get<double>());
        case Kind::boolean:
            return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
        default:
            // Null becomes the text "null", and arrays and objects become their JSON text.
            return QString::fromStdString(value.dump());
    }
}

std::optional<int64_t> toInt(const nlohmann::ordered_json& value) {
    using Kind = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Kind::number_integer:
            return value.get<int64_t>();
        case Kind::number_unsigned:
            // Whole numbers beyond 64 bits saturate, as they would after a read as a real.
            return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max())
                       ? value.get<int64_t>()
                       : std::numeric_limits<int64_t>::max();
        case Kind::number_float:
            return dart::truncateToInt(value.get<double>());
        default:
            break;
    }
    // Whole numbers are tried first because a double can't hold each integer beyond 53 bits.
    // "85.7" fails that attempt and then truncates to 85, while "true" gives no value.
    const QString text = toText(value);
    if (const auto whole = dart::tryParseInt(text)) {
        return whole;
    }
    if (const auto real = dart::tryParseDouble(text)) {
        return dart::truncateToInt(*real);
    }
    return std::nullopt;
}

double toDouble(const nlohmann::ordered_json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (const auto real = dart::tryParseDouble(toText(value))) {
        return *real;
    }
    throw JsonConvertError("FormatException: Invalid double");
}

// The match is exact: the number 1 is true, but 1.0 prints as "1.0" and is false, as are 2 and
// "True".
bool toBool(const nlohmann::ordered_json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    const QString text = toText(value);
    if (text == u"0") {
        return false;
    }
    return text == u"1" || text == u"true";
}

QDateTime toDateTime(const nlohmann::ordered_json& value) {
    // Numbers pass through their text too, so the integer 20240501 is read as the compact form of
    // 2024-05-01.
    if (auto time = jsonConvertParseIso(toText(value))) {
        return *time;
    }
    throw JsonConvertError("FormatException: Invalid date format");
}

void requireObject(const nlohmann::ordered_json& value) {
    if (!value.is_object()) {
        throw JsonConvertError("type '" + jsonTypeName(value) +
                               "' is not a subtype of type 'Map<String, dynamic>'");
    }
}

// Stops at the first element that is not an object. An empty list passes.
void requireObjectElements(const nlohmann::ordered_json& list) {
    for (const auto& element : list) {
        if (!element.is_object()) {
            throw JsonConvertError("type '" + jsonTypeName(element) +
                                   "' is not a subtype of type 'Map<String, dynamic>' in a list");
        }
    }
}

std::string isoText(const QDateTime& time) {
    // Local times keep their clock reading and get no suffix, while other zones are shown in UTC
    // with "Z", so 10:00 at +08:00 is written as 02:00.
    const QDateTime shown = time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
    QString text = shown.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (shown.timeSpec() == Qt::UTC) {
        text += u'Z';
    }
    return text.toStdString();
}

void reportConversionFailure(const QString& typeName, const QString& error, ConvertTrace trace) {
    // The arguments are filled in by one call, so a "%1" inside the error text is not replaced.
    qDebug().noquote() << QStringLiteral("asT<%1> %2 at %3.%4")
                              .arg(
                                  typeName, error,
                                  QString::fromUtf8(trace.owner.data(),
                                                    qsizetype(trace.owner.size())),
                                  QString::fromUtf8(trace.key.data(), qsizetype(trace.key.size())));
}

void reportNotFound(const QString& typeName) {
    qDebug().noquote() << typeName + QStringLiteral(" not found");
}

QString unimplementedMessage(const QString& typeName) {
    return typeName + QStringLiteral(" unimplemented,you can try running the app again");
}

}  // namespace json_convert_detail

namespace records::detail {

std::string describeTrace(ConvertTrace trace) {
    return std::string(trace.owner) + "." + std::string(trace.key);
}

}  // namespace records::detail
