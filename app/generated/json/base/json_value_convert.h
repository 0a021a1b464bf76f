#pragma once

// The lenient value conversions that every record reader shares, without the table of record
// types. Include it from .cpp files only: it brings in the full JSON library.

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include "generated/json/base/json_value.h"

// A record type the converter can build: it names itself and reads and writes its JSON object.
template <typename T>
concept JsonRecord = requires(const nlohmann::ordered_json& json, const T& record) {
    { T::typeName } -> std::convertible_to<std::string_view>;
    { T::fromJson(json) } -> std::same_as<T>;
    { record.toJson() } -> std::same_as<nlohmann::ordered_json>;
};

// Where a conversion was asked for, for the debug line of a failed one.
struct ConvertTrace {
    std::string_view owner = "JsonConvert";
    std::string_view key = "convert";
};

namespace json_convert_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
constexpr bool isScalar =
    std::is_same_v<T, QString> || std::is_same_v<T, int64_t> || std::is_same_v<T, double> ||
    std::is_same_v<T, bool> || std::is_same_v<T, QDateTime> || std::is_same_v<T, JsonMap> ||
    std::is_same_v<T, JsonValue>;

template <typename T>
QString typeNameOf() {
    if constexpr (std::is_same_v<T, QString>) {
        return QStringLiteral("String");
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return QStringLiteral("int");
    } else if constexpr (std::is_same_v<T, double>) {
        return QStringLiteral("double");
    } else if constexpr (std::is_same_v<T, bool>) {
        return QStringLiteral("bool");
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return QStringLiteral("DateTime");
    } else if constexpr (std::is_same_v<T, JsonMap>) {
        return QStringLiteral("Map<String, dynamic>");
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return QStringLiteral("dynamic");
    } else if constexpr (IsVector<T>::value) {
        return QStringLiteral("List<") + typeNameOf<typename T::value_type>() + u'>';
    } else if constexpr (requires { typename T::element_type; }) {
        return typeNameOf<typename T::element_type>();  // a shared record
    } else {
        const std::string_view name = T::typeName;
        return QString::fromLatin1(name.data(), qsizetype(name.size()));
    }
}

// The coercions of single non-null values; they throw when the value does not convert.
// toInt gives no value, without an error, for a text that is no number at all.
QString toText(const nlohmann::ordered_json& value);
std::optional<int64_t> toInt(const nlohmann::ordered_json& value);
double toDouble(const nlohmann::ordered_json& value);
bool toBool(const nlohmann::ordered_json& value);
QDateTime toDateTime(const nlohmann::ordered_json& value);
void requireObject(const nlohmann::ordered_json& value);
// A time as its ISO 8601 text with milliseconds, "Z" on UTC times.
std::string isoText(const QDateTime& time);
void requireObjectElements(const nlohmann::ordered_json& list);

void reportConversionFailure(const QString& typeName, const QString& error, ConvertTrace trace);
void reportNotFound(const QString& typeName);
QString unimplementedMessage(const QString& typeName);

// Reads each object of a list with the record's reader; a failing reader fails the whole list.
template <JsonRecord T>
std::vector<T> readRecordList(const nlohmann::ordered_json& list) {
    std::vector<T> records;
    records.reserve(list.size());
    for (const auto& element : list) {
        records.push_back(T::fromJson(element));
    }
    return records;
}

template <typename T>
std::optional<T> coerce(const nlohmann::ordered_json& value) {
    if constexpr (std::is_same_v<T, QString>) {
        return toText(value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return toInt(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return toDouble(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return toBool(value);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return toDateTime(value);
    } else if constexpr (std::is_same_v<T, JsonMap>) {
        return JsonMap(value);
    } else {
        requireObject(value);
        return T::fromJson(value);
    }
}

// The value as a T (see JsonConvert::convert); records read their nested values with it.
template <typename T>
std::optional<T> convertValue(const nlohmann::ordered_json& value, ConvertTrace trace = {}) {
    static_assert(isScalar<T> || JsonRecord<T>,
                  "convert reads one value: a scalar kind, JsonMap, JsonValue or a record");
    if (value.is_null()) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, JsonValue>) {
        return JsonValue(value);
    } else {
        try {
            return coerce<T>(value);
        } catch (const std::exception& error) {
            reportConversionFailure(typeNameOf<T>(), QString::fromUtf8(error.what()), trace);
            return std::nullopt;
        }
    }
}

}  // namespace json_convert_detail

namespace records::detail {

// "owner.key" of the place a conversion was asked for, for error messages.
std::string describeTrace(ConvertTrace trace);

}  // namespace records::detail
