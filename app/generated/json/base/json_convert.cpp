#include "generated/json/base/json_convert.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTime>

#include <limits>

#include "http/response_entity.h"
#include "new/model/base_model.h"
#include "utils/dart_number.h"

namespace {

// ISO 8601 as the server's time stamps write it: a date, optionally a time after "T" or a blank,
// optionally a zone ("Z" or an offset), with the compact forms without separators.
const QRegularExpression& jsonConvertIsoPattern() {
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
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    const QString fraction = match.captured(7);
    const int millis = fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, u'0').toInt();
    int minute = number(5);
    const bool utc = match.capturedLength(8) > 0;
    if (match.capturedLength(9) > 0) {
        const int offset = number(10) * 60 + number(11);
        minute += match.captured(9) == u"-" ? offset : -offset;
    }
    // Out-of-range months, days and times carry over into the next unit rather than fail.
    const QDate date = QDate(number(1), 1, 1).addMonths(number(2) - 1).addDays(number(3) - 1);
    if (!date.isValid()) {
        return std::nullopt;
    }
    const qint64 sinceMidnight =
        ((qint64(number(4)) * 60 + minute) * 60 + number(6)) * 1000 + millis;
    return QDateTime(date, QTime(0, 0), utc ? Qt::UTC : Qt::LocalTime).addMSecs(sinceMidnight);
}

// "List<X>", "List<X?>" or "List<X>?" -> "X"; empty for any other name.
QString jsonConvertListElementName(QString name) {
    if (name.endsWith(u'?')) {
        name.chop(1);
    }
    if (!name.startsWith(u"List<") || !name.endsWith(u'>')) {
        return {};
    }
    QString element = name.mid(5, name.size() - 6);
    if (element.endsWith(u'?')) {
        element.chop(1);
    }
    return element;
}

template <typename T>
std::any jsonConvertAsAny(std::optional<T> value) {
    return value ? std::any(std::move(*value)) : std::any();
}

}  // namespace

std::string jsonTypeName(const nlohmann::ordered_json& value) {
    using Kind = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Kind::null:
            return "Null";
        case Kind::boolean:
            return "bool";
        case Kind::number_integer:
        case Kind::number_unsigned:
            return "int";
        case Kind::number_float:
            return "double";
        case Kind::string:
            return "String";
        case Kind::array:
            return "List<dynamic>";
        case Kind::object:
            return "_Map<String, dynamic>";
        default:
            return "Object";
    }
}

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

void requireObjectElements(const nlohmann::ordered_json& list) {
    for (const auto& element : list) {
        if (!element.is_object()) {
            throw JsonConvertError("type '" + jsonTypeName(element) +
                                   "' is not a subtype of type 'Map<String, dynamic>' in a list");
        }
    }
}

std::string isoText(const QDateTime& time) {
    const QDateTime shown = time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
    QString text = shown.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (shown.timeSpec() == Qt::UTC) {
        text += u'Z';
    }
    return text.toStdString();
}

void reportConversionFailure(const QString& typeName, const QString& error, ConvertTrace trace) {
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

template <JsonRecord T>
void JsonConvertClassCollection::add() {
    const std::string_view typeName = T::typeName;
    const QString name = QString::fromLatin1(typeName.data(), qsizetype(typeName.size()));
    Q_ASSERT_X(!index_.contains(name), "JsonConvertClassCollection", "a record registered twice");
    index_.insert(name, qsizetype(entries_.size()));
    entries_.push_back(
        {name, [](const nlohmann::ordered_json& object) { return std::any(T::fromJson(object)); },
         [](const nlohmann::ordered_json& list) {
             return std::any(json_convert_detail::readRecordList<T>(list));
         }});
}

// The registered records, in table order. Each record adds its line here.
JsonConvertClassCollection::JsonConvertClassCollection() {
    add<ResponseEntity>();
    add<BaseModel>();
}

const JsonConvertClassCollection::Entry* JsonConvertClassCollection::operator[](
    const QString& name) const {
    const auto it = index_.constFind(name);
    return it == index_.constEnd() ? nullptr : &entries_[size_t(*it)];
}

const JsonConvertClassCollection& JsonConvert::classCollection() const {
    static const JsonConvertClassCollection collection;
    return collection;
}

std::any JsonConvert::convert(const QString& typeName, const nlohmann::ordered_json& value) const {
    namespace detail = json_convert_detail;
    if (value.is_null()) {
        return {};
    }
    if (typeName == u"String") {
        return jsonConvertAsAny(convert<QString>(value));
    }
    if (typeName == u"int") {
        return jsonConvertAsAny(convert<int64_t>(value));
    }
    if (typeName == u"double") {
        return jsonConvertAsAny(convert<double>(value));
    }
    if (typeName == u"DateTime") {
        return jsonConvertAsAny(convert<QDateTime>(value));
    }
    if (typeName == u"bool") {
        return jsonConvertAsAny(convert<bool>(value));
    }
    if (typeName == u"Map" || typeName.startsWith(u"Map<")) {
        return jsonConvertAsAny(convert<JsonMap>(value));
    }
    if (typeName == u"dynamic") {
        return JsonValue(value);
    }
    QString error;
    if (const auto* entry = classCollection()[typeName]) {
        try {
            detail::requireObject(value);
            return entry->read(value);
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
    } else {
        error = detail::unimplementedMessage(typeName);
    }
    detail::reportConversionFailure(typeName, error, {});
    return {};
}

std::any JsonConvert::fromJsonAsT(const QString& typeName,
                                  const nlohmann::ordered_json& payload) const {
    if (typeName == u"dynamic") {
        return convert(typeName, payload);
    }
    if (payload.is_array()) {
        json_convert_detail::requireObjectElements(payload);
        if (const auto* entry = classCollection()[jsonConvertListElementName(typeName)]) {
            return entry->readList(payload);
        }
        json_convert_detail::reportNotFound(typeName);
        return {};
    }
    return convert(typeName, payload);
}
