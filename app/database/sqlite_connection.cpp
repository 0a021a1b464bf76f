#include "database/sqlite_connection.h"

#include <utility>

#include <sqlite3.h>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

bool isSqlIdentifier(std::string_view name) {
    const auto isStart = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (name.empty() || !isStart(name.front())) {
        return false;
    }
    for (const char c : name) {
        if (!isStart(c) && !(c >= '0' && c <= '9')) {
            return false;
        }
    }
    return true;
}

void requireSqlIdentifier(std::string_view name) {
    if (!isSqlIdentifier(name)) {
        throw SqliteError("not a table or column name: '" + std::string(name) + "'");
    }
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), statement_(other.statement_) {
    other.statement_ = nullptr;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::check(int code) const {
    if (code != SQLITE_OK) {
        throw SqliteError(sqlite3_errmsg(db_));
    }
}

void SqliteStatement::requireParameterCount(size_t count) const {
    const int expected = sqlite3_bind_parameter_count(statement_);
    if (std::cmp_not_equal(count, expected)) {
        throw SqliteError("the statement takes " + std::to_string(expected) + " values, not " +
                          std::to_string(count));
    }
}

SqliteStatement& SqliteStatement::bind(const std::vector<Json>& values) {
    requireParameterCount(values.size());
    int index = 1;
    for (const Json& value : values) {
        switch (value.type()) {
            case Json::value_t::null:
                check(sqlite3_bind_null(statement_, index));
                break;
            case Json::value_t::boolean:
                check(sqlite3_bind_int64(statement_, index, value.get<bool>() ? 1 : 0));
                break;
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned:
                check(sqlite3_bind_int64(statement_, index, value.get<int64_t>()));
                break;
            case Json::value_t::number_float:
                check(sqlite3_bind_double(statement_, index, value.get<double>()));
                break;
            case Json::value_t::string: {
                const auto& text = value.get_ref<const std::string&>();
                check(sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                          SQLITE_TRANSIENT, SQLITE_UTF8));
                break;
            }
            default:
                throw SqliteError("value " + std::to_string(index) + " is a " + value.type_name() +
                                  ", not a column value");
        }
        ++index;
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(std::span<const ColumnValue> values) {
    requireParameterCount(values.size());
    int index = 1;
    for (const ColumnValue& value : values) {
        if (const auto* integer = std::get_if<int64_t>(&value)) {
            check(sqlite3_bind_int64(statement_, index, *integer));
        } else if (const auto* real = std::get_if<double>(&value)) {
            check(sqlite3_bind_double(statement_, index, *real));
        } else if (const auto* text = std::get_if<QString>(&value)) {
            // Converted here: Qt's UTF-8 encoder is faster than SQLite's own from UTF-16.
            const QByteArray utf8 = text->toUtf8();
            check(sqlite3_bind_text64(statement_, index, utf8.constData(), size_t(utf8.size()),
                                      SQLITE_TRANSIENT, SQLITE_UTF8));
        } else {
            check(sqlite3_bind_null(statement_, index));
        }
        ++index;
    }
    return *this;
}

bool SqliteStatement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    throw SqliteError(sqlite3_errmsg(db_));
}

Json SqliteStatement::row() const {
    Json row = Json::object();
    const int count = sqlite3_column_count(statement_);
    for (int i = 0; i < count; ++i) {
        const std::string name = sqlite3_column_name(statement_, i);
        switch (sqlite3_column_type(statement_, i)) {
            case SQLITE_INTEGER:
                row[name] = int64_t(sqlite3_column_int64(statement_, i));
                break;
            case SQLITE_FLOAT:
                row[name] = sqlite3_column_double(statement_, i);
                break;
            case SQLITE_NULL:
                row[name] = nullptr;
                break;
            default: {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement_, i));
                row[name] = std::string(text, size_t(sqlite3_column_bytes(statement_, i)));
            }
        }
    }
    return row;
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::shared_ptr<SqliteConnection> SqliteConnection::open(const QString& path) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close_v2(db);
        throw SqliteError(message + " (" + path.toStdString() + ")");
    }
    sqlite3_extended_result_codes(db, 1);
    return std::shared_ptr<SqliteConnection>(new SqliteConnection(db, path));
}

SqliteConnection::~SqliteConnection() {
    close();
}

void SqliteConnection::close() {
    // close_v2 defers the close until statements still alive are finished.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3* SqliteConnection::handle() const {
    if (!db_) {
        throw SqliteError("the database is closed (" + path_.toStdString() + ")");
    }
    return db_;
}

SqliteStatement SqliteConnection::prepare(std::string_view sql) {
    sqlite3* db = handle();
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) {
        throw SqliteError(std::string(sqlite3_errmsg(db)) + " in: " + std::string(sql));
    }
    if (!statement) {
        throw SqliteError("no statement in: " + std::string(sql));
    }
    return SqliteStatement(db, statement);
}

int64_t SqliteConnection::execute(std::string_view sql, const std::vector<Json>& values) {
    SqliteStatement statement = prepare(sql);
    statement.bind(values);
    while (statement.step()) {
    }
    return changes();
}

std::vector<Json> SqliteConnection::query(std::string_view sql, const std::vector<Json>& values) {
    SqliteStatement statement = prepare(sql);
    statement.bind(values);
    std::vector<Json> rows;
    while (statement.step()) {
        rows.push_back(statement.row());
    }
    return rows;
}

int64_t SqliteConnection::changes() const {
    return sqlite3_changes64(handle());
}

void SqliteConnection::transaction(const std::function<void()>& work) {
    execute("BEGIN");
    try {
        work();
    } catch (...) {
        if (db_ && !sqlite3_get_autocommit(db_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
    execute("COMMIT");
}

int64_t SqliteConnection::userVersion() {
    return query("PRAGMA user_version").front().begin()->get<int64_t>();
}

void SqliteConnection::setUserVersion(int64_t version) {
    execute("PRAGMA user_version = " + std::to_string(version));
}
