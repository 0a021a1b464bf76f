#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "annotations/db_annotations.h"

struct sqlite3;
struct sqlite3_stmt;

// A failed SQLite call, with SQLite's own message.
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether `name` may stand in SQL text as a table or column name: a letter or "_", then
// letters, digits and "_".
bool isSqlIdentifier(std::string_view name);
// Throws SqliteError unless isSqlIdentifier(name).
void requireSqlIdentifier(std::string_view name);

// One prepared statement. Values are bound as JSON values: null, a truth value (stored as 1
// or 0), an integer, a real or a text; anything else is refused. Rows come back as objects of
// column name to value.
class SqliteStatement {
public:
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Binds the values to the parameters 1, 2, ... in order.
    SqliteStatement& bind(const std::vector<nlohmann::ordered_json>& values);
    // The same for column values, without going through JSON.
    SqliteStatement& bind(std::span<const ColumnValue> values);
    // Steps once: true when a row is ready, false when the statement has finished.
    bool step();
    // The current row.
    nlohmann::ordered_json row() const;
    // Makes the statement ready to run again with new values.
    void reset();

private:
    friend class SqliteConnection;
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    void check(int code) const;
    void requireParameterCount(size_t count) const;

    sqlite3* db_;
    sqlite3_stmt* statement_;
};

// One open SQLite file. Shared by its users; once closed, every call on it throws SqliteError
// rather than reaching a closed handle.
class SqliteConnection {
public:
    // Opens the file for reading and writing, creating it when it does not exist.
    static std::shared_ptr<SqliteConnection> open(const QString& path);

    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    const QString& path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }
    void close();

    SqliteStatement prepare(std::string_view sql);
    // Runs a statement to its end with the values bound; returns the rows changed by it.
    int64_t execute(std::string_view sql, const std::vector<nlohmann::ordered_json>& values = {});
    // Runs a query with the values bound and returns all of its rows.
    std::vector<nlohmann::ordered_json> query(
        std::string_view sql, const std::vector<nlohmann::ordered_json>& values = {});
    // The rows changed by the last finished insert, update or delete.
    int64_t changes() const;

    // Runs `work` in one transaction: committed when it returns, rolled back when it throws.
    void transaction(const std::function<void()>& work);

    int64_t userVersion();
    void setUserVersion(int64_t version);

private:
    explicit SqliteConnection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}
    sqlite3* handle() const;

    sqlite3* db_;
    QString path_;
};
