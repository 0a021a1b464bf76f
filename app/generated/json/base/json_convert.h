#pragma once

// The converter that reads every record and every API payload. Include it from .cpp files only:
// it brings in the full JSON library. Record headers need only json_fwd.hpp and json_value.h.

#include <any>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>

#include "generated/json/base/json_value.h"

// A value that cannot be read as the requested type; list reads pass it to their caller.
class JsonConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

// The name of a JSON value's kind as the converter's messages write it ("String", "int", ...).
std::string jsonTypeName(const nlohmann::ordered_json& value);

// The table of record types that can be read by name, in registration order.
class JsonConvertClassCollection {
public:
    struct Entry {
        QString name;
        std::any (*read)(const nlohmann::ordered_json& object);    // the record
        std::any (*readList)(const nlohmann::ordered_json& list);  // std::vector of the record
    };

    JsonConvertClassCollection();

    bool containsKey(const QString& name) const { return index_.contains(name); }
    // The entry registered under the name, or null.
    const Entry* operator[](const QString& name) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    template <JsonRecord T>
    void add();

    std::vector<Entry> entries_;
    QHash<QString, qsizetype> index_;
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

}  // namespace json_convert_detail

// Converts JSON values into the application's types. The converter holds no state of its own;
// use the global `jsonConvert`. Its table of record types is built at its first use.
class JsonConvert {
public:
    const JsonConvertClassCollection& classCollection() const;

    // The value as a T: QString, int64_t, double, bool, QDateTime, JsonMap, JsonValue or a record.
    // Null gives no value; a value that does not convert gives none and a debug line.
    template <typename T>
    std::optional<T> convert(const nlohmann::ordered_json& value, ConvertTrace trace = {}) const;

    // A whole payload as an M: a record, a std::vector of records, or any type of convert. A
    // list payload whose elements are not all objects, or whose records fail to read, throws
    // JsonConvertError (or the reader's error).
    template <typename M>
    std::optional<M> fromJsonAsT(const nlohmann::ordered_json& payload) const;

    // The same by type name ("String", "int", "double", "bool", "DateTime", "Map", "Map<...>",
    // "dynamic", a registered record, and for fromJsonAsT "List<record>"). An empty std::any is
    // null; a value holds the type that convert<T> gives, a list a std::vector of the record.
    std::any convert(const QString& typeName, const nlohmann::ordered_json& value) const;
    std::any fromJsonAsT(const QString& typeName, const nlohmann::ordered_json& payload) const;
};

inline constexpr JsonConvert jsonConvert{};

template <typename T>
std::optional<T> JsonConvert::convert(const nlohmann::ordered_json& value,
                                      ConvertTrace trace) const {
    static_assert(json_convert_detail::isScalar<T> || JsonRecord<T>,
                  "convert reads one value: a scalar kind, JsonMap, JsonValue or a record");
    if (value.is_null()) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, JsonValue>) {
        return JsonValue(value);
    } else {
        try {
            return json_convert_detail::coerce<T>(value);
        } catch (const std::exception& error) {
            json_convert_detail::reportConversionFailure(json_convert_detail::typeNameOf<T>(),
                                                         QString::fromUtf8(error.what()), trace);
            return std::nullopt;
        }
    }
}

template <typename M>
std::optional<M> JsonConvert::fromJsonAsT(const nlohmann::ordered_json& payload) const {
    namespace detail = json_convert_detail;
    if constexpr (std::is_same_v<M, JsonValue>) {
        return convert<JsonValue>(payload);
    } else {
        if (payload.is_array()) {
            detail::requireObjectElements(payload);
            if constexpr (detail::IsVector<M>::value) {
                static_assert(JsonRecord<typename M::value_type>,
                              "a list payload is read into a std::vector of records");
                return detail::readRecordList<typename M::value_type>(payload);
            } else {
                detail::reportNotFound(detail::typeNameOf<M>());
                return std::nullopt;
            }
        }
        if constexpr (detail::IsVector<M>::value) {
            // A single value never becomes a list.
            if (!payload.is_null()) {
                const QString name = detail::typeNameOf<M>();
                detail::reportConversionFailure(name, detail::unimplementedMessage(name), {});
            }
            return std::nullopt;
        } else {
            return convert<M>(payload);
        }
    }
}
