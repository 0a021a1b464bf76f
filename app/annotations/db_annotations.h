#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace records {
struct Column;
}

// The table annotations of a stored record class: its table, a field's column (SQL type and
// whether it belongs to the primary key) and a field's own column name.
struct DBTable {
    std::string_view name;
};

struct DBColumn {
    std::string_view type;
    bool isPrimaryKey = false;
};

struct DBField {
    std::string_view name;
};

// A column's value as it is bound: none (NULL), an integer (truth values as 1 and 0), a real or
// a text (times as their ISO 8601 text).
using ColumnValue = std::variant<std::monostate, int64_t, double, QString>;

// Declares, inside a stored record's struct, what the entity registry and the database read of
// it; the record's .cpp defines them with RECORD_TABLE_IO(R) from record_io.h, from the same
// field list as its JSON forms. columnValues appends the value of each column field, in
// declaration order.
#define RECORD_TABLE_API(R)                                                         \
    static std::vector<records::Column> declaredFields();                           \
    static std::optional<nlohmann::ordered_json> readMember(const R& record,        \
                                                            std::string_view name); \
    static void columnValues(const R& record, std::vector<ColumnValue>& values);    \
    static R fromRow(const nlohmann::ordered_json& row);
