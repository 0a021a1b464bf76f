#pragma once

// The field pattern of every record. A record's .cpp declares its fields once, in declaration
// order, in its own records::RecordFields<R>; the long-key reader and writer, the
// object-storage (short-key) reader and writer, the table columns and the table row all come
// from that one list:
//
//   template <>
//   struct records::RecordFields<DyeWordPin> {
//       static constexpr auto fields = std::tuple{
//           records::field("paperId", &DyeWordPin::paperId).column(),
//           records::field("index", &DyeWordPin::index).column("chapterIndex"),
//           records::field("word", &DyeWordPin::word).oss("w").column(),
//           records::field("recTone", &DyeWordPin::recTone).oss("rt").notInLongForm(),
//       };
//   };
//
// A field's kind follows from its member's type: a plain member keeps its constructor default
// when the JSON has nothing usable, a std::optional stays empty and is written as null, a
// JsonValue takes any JSON unchanged. Include this header from record .cpp files only.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "annotations/db_annotations.h"
#include "generated/json/base/json_value_convert.h"
#include "generated/json/base/required_field.h"

namespace records {

template <typename R>
struct RecordFields;

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsRequired : std::false_type {};
template <typename T, FieldName Name>
struct IsRequired<Required<T, Name>> : std::true_type {};

template <typename T>
constexpr bool isVector = json_convert_detail::IsVector<T>::value;

template <typename T>
struct ValueTypeCheck {
    static constexpr bool ok = json_convert_detail::isScalar<T> || JsonRecord<T>;
};
template <typename T>
struct ValueTypeCheck<std::vector<T>> {
    static constexpr bool ok = ValueTypeCheck<T>::ok;
};
// A list element shared with other holders.
template <typename T>
struct ValueTypeCheck<std::shared_ptr<T>> {
    static constexpr bool ok = JsonRecord<T>;
};

template <typename T>
struct IsShared : std::false_type {};
template <typename T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

template <typename M>
struct FieldTypeCheck : ValueTypeCheck<M> {};
template <typename M>
struct FieldTypeCheck<std::optional<M>> : ValueTypeCheck<M> {};
template <typename M, FieldName Name>
struct FieldTypeCheck<Required<M, Name>> : ValueTypeCheck<M> {};

template <typename M>
struct Unwrap {
    using type = M;
};
template <typename M>
struct Unwrap<std::optional<M>> {
    using type = M;
};
template <typename M, FieldName Name>
struct Unwrap<Required<M, Name>> {
    using type = M;
};

template <typename M>
constexpr std::string_view sqlTypeOf() {
    using T = typename Unwrap<M>::type;
    if constexpr (std::is_same_v<T, QString>) {
        return "TEXT";
    } else if constexpr (std::is_same_v<T, double>) {
        return "REAL";
    } else {
        static_assert(
            std::is_same_v<T, int64_t> || std::is_same_v<T, bool> || std::is_same_v<T, QDateTime>,
            "a column holds a text, an integer, a real, a truth value or a time");
        return "INTEGER";
    }
}

}  // namespace detail

// One declared field: its name, its member, its key in the long-key form (the name, or none),
// its key in the object-storage form (or none) and its table column (or none).
template <typename R, typename M>
struct Field {
    using Member = M;

    std::string_view name;
    M R::*member;
    std::string_view longKey;
    std::string_view ossKey{};
    std::string_view columnName{};
    std::string_view sqlType{};
    bool isPrimaryKey = false;
    bool isWritten = true;
    bool isStrict = false;

    // Also written and read under `key` in the object-storage form.
    constexpr Field oss(std::string_view key) const {
        Field f = *this;
        f.ossKey = key;
        return f;
    }
    // A column of the record's table, named after the field unless a name is given.
    constexpr Field column(std::string_view as = {}) const {
        Field f = *this;
        f.columnName = as.empty() ? name : as;
        f.sqlType = detail::sqlTypeOf<M>();
        return f;
    }
    // A column that is (part of) the table's primary key.
    constexpr Field primaryKey() const {
        Field f = column();
        f.isPrimaryKey = true;
        return f;
    }
    // Read but never written (a writer that leaves out a key its reader takes).
    constexpr Field readOnly() const {
        Field f = *this;
        f.isWritten = false;
        return f;
    }
    // Read strictly even by the lenient reader: only a value of the field's JSON kind (or null)
    // is taken, anything else fails the read.
    constexpr Field strict() const {
        Field f = *this;
        f.isStrict = true;
        return f;
    }
    // Left out of the long-key form (a field of the object-storage form or the table only).
    constexpr Field notInLongForm() const {
        Field f = *this;
        f.longKey = {};
        return f;
    }
};

template <typename R, typename M>
constexpr Field<R, M> field(std::string_view name, M R::*member) {
    static_assert(detail::FieldTypeCheck<M>::ok,
                  "a field holds QString, int64_t, double, bool, QDateTime, JsonMap, JsonValue, a "
                  "record, a std::vector of these, or a std::optional of any of them");
    return {name, member, name};
}

enum class Form { Long, Oss };

// How values are taken: through the lenient converter, or only when already of the field's
// JSON kind (text, integer, any number, truth value, object), anything else failing the read.
enum class Strictness { Lenient, Strict };

struct Column {
    std::string_view field;
    std::string_view name;
    std::string_view sqlType;
    bool primaryKey;
};

namespace detail {

template <typename R, typename F>
constexpr void forEachField(F&& visit) {
    std::apply([&](const auto&... fields) { (visit(fields), ...); }, RecordFields<R>::fields);
}

constexpr std::string_view keyOf(const auto& field, Form form) {
    return form == Form::Long ? field.longKey : field.ossKey;
}

// Keys, short keys and column names each appear once: the writers append without searching.
template <typename R>
consteval bool namesAreUnique() {
    constexpr auto count = std::tuple_size_v<std::decay_t<decltype(RecordFields<R>::fields)>>;
    const auto unique = [](const std::array<std::string_view, count>& names) {
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t j = i + 1; j < count; ++j) {
                if (!names[i].empty() && names[i] == names[j]) {
                    return false;
                }
            }
        }
        return true;
    };
    const auto collect = [](auto pick) {
        return std::apply(
            [&](const auto&... fields) {
                return std::array<std::string_view, count>{pick(fields)...};
            },
            RecordFields<R>::fields);
    };
    return unique(collect([](const auto& f) { return f.longKey; })) &&
           unique(collect([](const auto& f) { return f.ossKey; })) &&
           unique(collect([](const auto& f) { return f.columnName; }));
}

// Finds keys in an object, fast when they come in the order asked for.
class ObjectCursor {
public:
    explicit ObjectCursor(const nlohmann::ordered_json::object_t& object) : object_(object) {}

    const nlohmann::ordered_json* find(std::string_view key) {
        if (next_ != object_.end() && next_->first == key) {
            return &(next_++)->second;
        }
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (it->first == key) {
                next_ = it + 1;
                return &it->second;
            }
        }
        return nullptr;
    }

private:
    const nlohmann::ordered_json::object_t& object_;
    nlohmann::ordered_json::object_t::const_iterator next_ = object_.begin();
};

template <typename T>
std::optional<T> readAs(const nlohmann::ordered_json& value, ConvertTrace trace);

template <typename E>
E readElement(const nlohmann::ordered_json& element, ConvertTrace trace, std::size_t index) {
    if constexpr (std::is_same_v<E, JsonValue>) {
        return JsonValue(element);
    } else if constexpr (IsShared<E>::value) {
        using Record = typename E::element_type;
        return std::make_shared<Record>(readElement<Record>(element, trace, index));
    } else if constexpr (isVector<E>) {
        if (element.is_null()) {
            throw JsonConvertError("element " + std::to_string(index) + " of " +
                                   describeTrace(trace) + " is null, not a list");
        }
        return *readAs<E>(element, trace);
    } else {
        // A record element that fails keeps its reason, so the message names the key at fault.
        if constexpr (JsonRecord<E>) {
            if (!element.is_null()) {
                try {
                    return std::move(*json_convert_detail::coerce<E>(element));
                } catch (const std::exception& error) {
                    const QString typeName = json_convert_detail::typeNameOf<E>();
                    json_convert_detail::reportConversionFailure(
                        typeName, QString::fromUtf8(error.what()), trace);
                    throw JsonConvertError("element " + std::to_string(index) + " of " +
                                           describeTrace(trace) + " does not convert to " +
                                           typeName.toStdString() + ": " + error.what());
                }
            }
        }
        auto converted = json_convert_detail::convertValue<E>(element, trace);
        if (!converted) {
            throw JsonConvertError("element " + std::to_string(index) + " of " +
                                   describeTrace(trace) + " does not convert to " +
                                   json_convert_detail::typeNameOf<E>().toStdString());
        }
        return std::move(*converted);
    }
}

// A list field: null gives nothing, anything but a list fails, and so does an element that
// gives nothing. Other values go through the converter, which never fails.
template <typename T>
std::optional<T> readAs(const nlohmann::ordered_json& value, ConvertTrace trace) {
    if constexpr (isVector<T>) {
        if (value.is_null()) {
            return std::nullopt;
        }
        if (!value.is_array()) {
            throw JsonConvertError("type '" + jsonTypeName(value) +
                                   "' is not a subtype of type 'List<dynamic>' in " +
                                   describeTrace(trace));
        }
        T list;
        list.reserve(value.size());
        std::size_t index = 0;
        for (const auto& element : value) {
            list.push_back(readElement<typename T::value_type>(element, trace, index++));
        }
        return list;
    } else {
        return json_convert_detail::convertValue<T>(value, trace);
    }
}

// The strict reading of one value: null gives nothing, a value of another kind throws.
template <typename T>
std::optional<T> readStrictAs(const nlohmann::ordered_json& value, ConvertTrace trace) {
    if (value.is_null()) {
        return std::nullopt;
    }
    bool ofKind = true;
    if constexpr (std::is_same_v<T, QString>) {
        ofKind = value.is_string();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        ofKind = value.is_number_integer();
    } else if constexpr (std::is_same_v<T, double>) {
        ofKind = value.is_number();
    } else if constexpr (std::is_same_v<T, bool>) {
        ofKind = value.is_boolean();
    } else if constexpr (JsonRecord<T>) {
        ofKind = value.is_object();
    }
    if (!ofKind) {
        throw JsonConvertError("type '" + jsonTypeName(value) + "' is not a subtype of type '" +
                               json_convert_detail::typeNameOf<T>().toStdString() + "?' in " +
                               describeTrace(trace));
    }
    if constexpr (JsonRecord<T>) {
        return T::fromJson(value);
    } else if constexpr (std::is_same_v<T, QString>) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, double> ||
                         std::is_same_v<T, bool>) {
        return value.get<T>();
    } else {
        return readAs<T>(value, trace);  // times, maps, untyped values and lists as ever
    }
}

template <typename M>
nlohmann::ordered_json toJsonValue(const M& value) {
    if constexpr (IsRequired<M>::value) {
        return toJsonValue<typename M::value_type>(value.value());
    } else if constexpr (IsOptional<M>::value) {
        return value ? toJsonValue<typename M::value_type>(*value) : nlohmann::ordered_json();
    } else if constexpr (IsShared<M>::value) {
        return value ? toJsonValue<typename M::element_type>(*value) : nlohmann::ordered_json();
    } else if constexpr (isVector<M>) {
        auto list = nlohmann::ordered_json::array();
        list.get_ref<nlohmann::ordered_json::array_t&>().reserve(value.size());
        for (const auto& element : value) {
            list.push_back(toJsonValue<typename M::value_type>(element));
        }
        return list;
    } else if constexpr (std::is_same_v<M, QString>) {
        return value.toStdString();
    } else if constexpr (std::is_same_v<M, QDateTime>) {
        return value.isValid() ? nlohmann::ordered_json(json_convert_detail::isoText(value))
                               : nlohmann::ordered_json();
    } else if constexpr (std::is_base_of_v<JsonValue, M>) {
        return value.json();
    } else if constexpr (JsonRecord<M>) {
        return value.toJson();
    } else {
        return value;
    }
}

// A column value: truth values as 0 and 1, times as milliseconds since the epoch.
template <typename T>
std::optional<nlohmann::ordered_json> toRowValue(const T& value) {
    if constexpr (IsRequired<T>::value) {
        return value.isSet() ? toRowValue<typename T::value_type>(value.value()) : std::nullopt;
    } else if constexpr (IsOptional<T>::value) {
        return value ? toRowValue<typename T::value_type>(*value) : std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
        return nlohmann::ordered_json(value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return value.isValid() ? std::optional(nlohmann::ordered_json(value.toMSecsSinceEpoch()))
                               : std::nullopt;
    } else {
        return toJsonValue(value);
    }
}

// The member types a column can hold (records::detail::sqlTypeOf).
template <typename M>
constexpr bool isColumnType = std::is_same_v<typename Unwrap<M>::type, QString> ||
                              std::is_same_v<typename Unwrap<M>::type, int64_t> ||
                              std::is_same_v<typename Unwrap<M>::type, double> ||
                              std::is_same_v<typename Unwrap<M>::type, bool> ||
                              std::is_same_v<typename Unwrap<M>::type, QDateTime>;

// A column value as it is bound: truth values as 1 and 0, times as their ISO 8601 text, an
// absent or invalid value as none.
template <typename T>
ColumnValue toColumnValue(const T& value) {
    if constexpr (IsRequired<T>::value) {
        return value.isSet() ? toColumnValue<typename T::value_type>(value.value()) : ColumnValue();
    } else if constexpr (IsOptional<T>::value) {
        return value ? toColumnValue<typename T::value_type>(*value) : ColumnValue();
    } else if constexpr (std::is_same_v<T, bool>) {
        return ColumnValue(std::in_place_type<int64_t>, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return value.isValid()
                   ? ColumnValue(QString::fromStdString(json_convert_detail::isoText(value)))
                   : ColumnValue();
    } else {
        return ColumnValue(std::in_place_type<T>, value);
    }
}

template <typename R>
void readFields(R& record, const nlohmann::ordered_json& object, Form form,
                Strictness strictness = Strictness::Lenient) {
    static_assert(namesAreUnique<R>(), "a key, short key or column name is declared twice");
    if (!object.is_object()) {
        throw JsonConvertError("type '" + jsonTypeName(object) +
                               "' is not a subtype of type 'Map<String, dynamic>'");
    }
    ObjectCursor cursor(object.get_ref<const nlohmann::ordered_json::object_t&>());
    forEachField<R>([&](const auto& field) {
        const std::string_view key = keyOf(field, form);
        if (key.empty()) {
            return;
        }
        if (const auto* value = cursor.find(key)) {
            using Value = typename Unwrap<typename std::decay_t<decltype(field)>::Member>::type;
            const ConvertTrace trace{R::typeName, key};
            const bool strict = strictness == Strictness::Strict || field.isStrict;
            auto read = strict ? readStrictAs<Value>(*value, trace) : readAs<Value>(*value, trace);
            if (read) {
                record.*field.member = std::move(*read);
            }
        }
    });
}

template <typename R>
nlohmann::ordered_json writeFields(const R& record, Form form) {
    static_assert(namesAreUnique<R>(), "a key, short key or column name is declared twice");
    auto json = nlohmann::ordered_json::object();
    auto& object = json.get_ref<nlohmann::ordered_json::object_t&>();
    object.reserve(std::tuple_size_v<std::decay_t<decltype(RecordFields<R>::fields)>>);
    forEachField<R>([&](const auto& field) {
        const std::string_view key = keyOf(field, form);
        if (!key.empty() && field.isWritten) {
            object.emplace_back(std::string(key), toJsonValue(record.*field.member));
        }
    });
    return json;
}

}  // namespace detail

// The long-key reader: starts from the record's constructor and takes each field whose key is
// present; a value that does not convert leaves the field as it was. Throws JsonConvertError
// for a non-object and for a bad list field.
template <typename R>
R read(const nlohmann::ordered_json& object) {
    R record;
    detail::readFields(record, object, Form::Long);
    return record;
}

// The strict reader: the same keys, but a value not of its field's JSON kind throws
// JsonConvertError; a number of either kind serves a real field.
template <typename R>
R readStrict(const nlohmann::ordered_json& object) {
    R record;
    detail::readFields(record, object, Form::Long, Strictness::Strict);
    return record;
}

// The object-storage reader: the same over the short keys.
template <typename R>
R readOss(const nlohmann::ordered_json& object) {
    R record;
    detail::readFields(record, object, Form::Oss);
    return record;
}

// The long-key writer: every field of the form in declaration order, absent ones as null; an
// unset required field throws UnsetFieldError.
template <typename R>
nlohmann::ordered_json write(const R& record) {
    return detail::writeFields(record, Form::Long);
}

// The object-storage writer: the fields with a short key, in declaration order.
template <typename R>
nlohmann::ordered_json writeOss(const R& record) {
    return detail::writeFields(record, Form::Oss);
}

// The table's columns in declaration order.
template <typename R>
std::vector<Column> columns() {
    std::vector<Column> list;
    detail::forEachField<R>([&](const auto& field) {
        if (!field.columnName.empty()) {
            list.push_back({field.name, field.columnName, field.sqlType, field.isPrimaryKey});
        }
    });
    return list;
}

// The table row: column name to value for the columns that hold a value.
template <typename R>
nlohmann::ordered_json row(const R& record) {
    auto json = nlohmann::ordered_json::object();
    auto& object = json.get_ref<nlohmann::ordered_json::object_t&>();
    detail::forEachField<R>([&](const auto& field) {
        if (field.columnName.empty()) {
            return;
        }
        if (auto value = detail::toRowValue(record.*field.member)) {
            object.emplace_back(std::string(field.columnName), std::move(*value));
        }
    });
    return json;
}

// Every declared field in declaration order; `name` is empty for a field that is no column.
template <typename R>
std::vector<Column> declaredFields() {
    std::vector<Column> list;
    detail::forEachField<R>([&](const auto& field) {
        list.push_back({field.name, field.columnName, field.sqlType, field.isPrimaryKey});
    });
    return list;
}

// The value of the field called `name` as JSON (null when it holds none), or nothing when the
// record declares no such field.
template <typename R>
std::optional<nlohmann::ordered_json> memberValue(const R& record, std::string_view name) {
    std::optional<nlohmann::ordered_json> value;
    detail::forEachField<R>([&](const auto& field) {
        if (!value && field.name == name) {
            const auto& member = record.*field.member;
            if constexpr (detail::IsRequired<std::decay_t<decltype(member)>>::value) {
                value = member.isSet() ? detail::toJsonValue(member) : nlohmann::ordered_json();
            } else {
                value = detail::toJsonValue(member);
            }
        }
    });
    return value;
}

// Appends the value of each column field in declaration order, none where it holds none.
template <typename R>
void columnValues(const R& record, std::vector<ColumnValue>& values) {
    detail::forEachField<R>([&](const auto& field) {
        using Member = typename std::decay_t<decltype(field)>::Member;
        if constexpr (detail::isColumnType<Member>) {
            if (!field.columnName.empty()) {
                values.push_back(detail::toColumnValue(record.*field.member));
            }
        }
    });
}

// The table-row reader: each column that holds a value goes to its field through the lenient
// converter (truth values from 0 and 1, times from milliseconds since the epoch); the other
// fields keep the constructor's values. Throws JsonConvertError for a non-object.
template <typename R>
R readRow(const nlohmann::ordered_json& row) {
    if (!row.is_object()) {
        throw JsonConvertError("type '" + jsonTypeName(row) +
                               "' is not a subtype of type 'Map<String, dynamic>'");
    }
    R record;
    detail::forEachField<R>([&](const auto& field) {
        if (field.columnName.empty()) {
            return;
        }
        const auto it = row.find(std::string(field.columnName));
        if (it == row.end() || it->is_null()) {
            return;
        }
        using Value = typename detail::Unwrap<typename std::decay_t<decltype(field)>::Member>::type;
        std::optional<Value> read;
        if constexpr (std::is_same_v<Value, QDateTime>) {
            if (it->is_number_integer()) {
                read = QDateTime::fromMSecsSinceEpoch(it->get<int64_t>(), Qt::UTC);
            }
        } else {
            read = detail::readAs<Value>(*it, ConvertTrace{R::typeName, field.columnName});
        }
        if (read) {
            record.*field.member = std::move(*read);
        }
    });
    return record;
}

}  // namespace records

// Defines the members RECORD_TABLE_API(R) (annotations/db_annotations.h) declares: the declared
// fields with their columns, a field's value by name and the table-row reader.
#define RECORD_TABLE_IO(R)                                                                        \
    std::vector<records::Column> R::declaredFields() {                                            \
        return records::declaredFields<R>();                                                      \
    }                                                                                             \
    std::optional<nlohmann::ordered_json> R::readMember(const R& record, std::string_view name) { \
        return records::memberValue(record, name);                                                \
    }                                                                                             \
    void R::columnValues(const R& record, std::vector<ColumnValue>& values) {                     \
        records::columnValues(record, values);                                                    \
    }                                                                                             \
    R R::fromRow(const nlohmann::ordered_json& row) {                                             \
        return records::readRow<R>(row);                                                          \
    }

// Defines the members RECORD_JSON_API(R) declares: the long-key reader and writer and the text
// form, the JSON text of the writer.
#define RECORD_JSON_IO(R)                               \
    R R::fromJson(const nlohmann::ordered_json& json) { \
        return records::read<R>(json);                  \
    }                                                   \
    nlohmann::ordered_json R::toJson() const {          \
        return records::write(*this);                   \
    }                                                   \
    QString R::toString() const {                       \
        return QString::fromStdString(toJson().dump()); \
    }
