#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class SqliteConnection;

// The statements the stores run on one table. Table and column names go into the SQL text
// only after the identifier check; `where` and `orderBy` are fixed texts of the calling
// store, and every value is bound.
namespace daoRows {

struct Select {
    std::string_view where{};  // empty: every row
    std::vector<nlohmann::ordered_json> values{};
    std::string_view orderBy{};
    std::optional<int64_t> limit{};
};

std::vector<nlohmann::ordered_json> select(SqliteConnection& db, std::string_view table,
                                           const Select& select);
// INSERT OR REPLACE of the row's columns; the row id of the stored row.
int64_t insertOrReplace(SqliteConnection& db, std::string_view table,
                        const nlohmann::ordered_json& row);
// UPDATE OR REPLACE of the row's columns where `where` holds (every row when empty); the
// number of rows changed.
int64_t updateOrReplace(SqliteConnection& db, std::string_view table,
                        const nlohmann::ordered_json& row, std::string_view where = {},
                        const std::vector<nlohmann::ordered_json>& values = {});
// The number of rows deleted.
int64_t remove(SqliteConnection& db, std::string_view table, std::string_view where,
               const std::vector<nlohmann::ordered_json>& values);

}  // namespace daoRows
