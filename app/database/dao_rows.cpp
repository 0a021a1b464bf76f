/*
 * Builds the SELECT, INSERT, UPDATE and DELETE statements for tables whose rows are JSON objects.
 * Table and column names pass requireSqlIdentifier before they are joined into the SQL, because
 * SQLite can bind values but not names. The where and orderBy texts are joined unchecked, so they
 * must be fixed text with a ? for each value.
 */
#include "database/dao_rows.h"

#include <string>

#include <nlohmann/json.hpp>

#include "database/sqlite_connection.h"

namespace daoRows {

namespace {

std::string daoRowsTable(std::string_view table) {
    requireSqlIdentifier(table);
    return std::string(table);
}

// An empty condition means every row, so remove with an empty where clears the table and
// updateOrReplace changes all of it.
std::string daoRowsWhere(std::string_view where) {
    return where.empty() ? std::string() : " WHERE " + std::string(where);
}

}  // namespace

std::vector<nlohmann::ordered_json> select(SqliteConnection& db, std::string_view table,
                                           const Select& select) {
    std::vector<nlohmann::ordered_json> values = select.values;
    std::string sql = "SELECT * FROM " + daoRowsTable(table) + daoRowsWhere(select.where);
    if (!select.orderBy.empty()) {
        sql += " ORDER BY " + std::string(select.orderBy);
    }
    if (select.limit) {
        sql += " LIMIT ?";
        // The LIMIT mark is the last in the statement, so its value goes after those of the
        // condition, into a copy that leaves the caller's Select unchanged.
        values.emplace_back(*select.limit);
    }
    return db.query(sql, values);
}

int64_t insertOrReplace(SqliteConnection& db, std::string_view table,
                        const nlohmann::ordered_json& row) {
    std::string names;
    std::string marks;
    std::vector<nlohmann::ordered_json> values;
    // Names, marks and values grow in step: {"id": 1, "word": "a"} gives (id, word) VALUES (?, ?)
    // with 1 and "a" bound.
    for (const auto& [name, value] : row.items()) {
        requireSqlIdentifier(name);
        names += (names.empty() ? "" : ", ") + name;
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    const std::string sql =
        names.empty() ? "INSERT OR REPLACE INTO " + daoRowsTable(table) + " DEFAULT VALUES"
                      : "INSERT OR REPLACE INTO " + daoRowsTable(table) + " (" + names +
                            ") VALUES (" + marks + ")";
    db.execute(sql, values);
    // The id is kept per connection, so it must be read before another insert runs on this one.
    return db.query("SELECT last_insert_rowid() AS id").front()["id"].get<int64_t>();
}

int64_t updateOrReplace(SqliteConnection& db, std::string_view table,
                        const nlohmann::ordered_json& row, std::string_view where,
                        const std::vector<nlohmann::ordered_json>& values) {
    std::string assignments;
    std::vector<nlohmann::ordered_json> bound;
    for (const auto& [name, value] : row.items()) {
        requireSqlIdentifier(name);
        assignments += (assignments.empty() ? "" : ", ") + name + " = ?";
        bound.push_back(value);
    }
    if (assignments.empty()) {
        return 0;
    }
    // The SET marks stand before those of the condition, so the row's values must be bound first.
    // OR REPLACE deletes other rows that would break a unique key.
    bound.insert(bound.end(), values.begin(), values.end());
    return db.execute(
        "UPDATE OR REPLACE " + daoRowsTable(table) + " SET " + assignments + daoRowsWhere(where),
        bound);
}

int64_t remove(SqliteConnection& db, std::string_view table, std::string_view where,
               const std::vector<nlohmann::ordered_json>& values) {
    return db.execute("DELETE FROM " + daoRowsTable(table) + daoRowsWhere(where), values);
}

}  // namespace daoRows
