#pragma once

#include <optional>
#include <string_view>
#include <vector>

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

// Declares, inside a stored record's struct, what the entity registry and the database read of
// it; the record's .cpp defines them with RECORD_TABLE_IO(R) from record_io.h, from the same
// field list as its JSON forms.
#define RECORD_TABLE_API(R)                                                         \
    static std::vector<records::Column> declaredFields();                           \
    static std::optional<nlohmann::ordered_json> readMember(const R& record,        \
                                                            std::string_view name); \
    static R fromRow(const nlohmann::ordered_json& row);
