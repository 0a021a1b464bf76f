#pragma once

// The converter that reads every record and every API payload. Include it from .cpp files only:
// it brings in the full JSON library. Record headers need only json_fwd.hpp and json_value.h.

#include <any>
#include <optional>
#include <vector>

#include <QHash>
#include <QString>

#include "generated/json/base/json_value_convert.h"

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
    return json_convert_detail::convertValue<T>(value, trace);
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
