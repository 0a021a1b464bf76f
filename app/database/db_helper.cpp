#include "database/db_helper.h"

#include <algorithm>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "utils/clog.h"

namespace {

QString dbHelperText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void dbHelperRequireSqlType(std::string_view type) {
    if (type != "TEXT" && type != "INTEGER" && type != "REAL") {
        throw SqliteError("not a column type: '" + std::string(type) + "'");
    }
}

// "name TYPE" of a column, both checked.
std::string dbHelperDefinition(const EntityField& field) {
    requireSqlIdentifier(field.columnName());
    dbHelperRequireSqlType(field.dbColumn->type);
    return std::string(field.columnName()) + " " + std::string(field.dbColumn->type);
}

// Whether marks of the first record's paper are stored already.
bool dbHelperPaperHasMarks(SqliteConnection& db, const EntityClass& entry, const void* first) {
    const std::optional<nlohmann::ordered_json> paperId =
        first ? entry.readMember(first, "paperId") : std::nullopt;
    return !db.query("SELECT * FROM " + std::string(DBHelper::getTableName(entry)) +
                         " WHERE paperId = ? LIMIT 1",
                     {paperId.value_or(nullptr)})
                .empty();
}

// The text after `marker` up to the first of `stops`, or "Unknown".
QString dbHelperErrorPart(const std::string& text, std::string_view marker, char stop) {
    const auto start = text.find(marker);
    if (start == std::string::npos) {
        return QStringLiteral("Unknown");
    }
    const auto from = start + marker.size();
    return QString::fromStdString(text.substr(from, text.find(stop, from) - from)).trimmed();
}

void dbHelperLogInsertFailure(const std::exception& error, size_t n,
                              const InsertBatch& statements) {
    clog(QStringLiteral("insertAll error: ") + QString::fromUtf8(error.what()));
    clog(QStringLiteral("Error occurred at record: %1").arg(n));
    if (n >= 2 && n - 2 < statements.size()) {
        clog(QStringLiteral("Record %1 content: ").arg(n - 1) +
             QString::fromStdString(statements[n - 2]));
    }
    if (n >= 1 && n - 1 < statements.size()) {
        clog(QStringLiteral("Record %1 content: ").arg(n) +
             QString::fromStdString(statements[n - 1]));
    }
    clog(QStringLiteral("allSqlStatements length: %1").arg(statements.size()));
    const size_t first = n > 3 ? n - 3 : 0;
    const size_t last = std::min(n + 1, statements.size());
    if (first < last) {
        clog(QStringLiteral("SQL statements around error (records %1 to %2):")
                 .arg(first + 1)
                 .arg(last));
        for (size_t i = first; i < last; ++i) {
            clog(QString::fromStdString(statements[i]));
        }
    }
    if (dynamic_cast<const SqliteError*>(&error)) {
        const std::string text = error.what();
        clog(QStringLiteral("Database error details:"));
        clog(QStringLiteral("Error code: ") + dbHelperErrorPart(text, "error code:", '.'));
        clog(QStringLiteral("SQL state: ") + dbHelperErrorPart(text, "sqlite code:", ' '));
    }
}

}  // namespace

InsertBatch DBHelper::allSqlStatements;
size_t DBHelper::recordNumber_ = 0;

void DBHelper::insertRecords(const EntityClass& entry, const std::vector<const void*>& records,
                             bool insertExistPaperIdDyeWordPin, AppDatabase& database) {
    allSqlStatements = InsertBatch();
    recordNumber_ = 0;
    try {
        auto db = database.database();
        db->transaction([&] {
            if (entry.name == "DyeWordPin" && !insertExistPaperIdDyeWordPin &&
                dbHelperPaperHasMarks(*db, entry, records.front())) {
                return;
            }
            allSqlStatements = InsertBatch(entry, std::string(getTableName(entry)));
            allSqlStatements.reserve(records.size());
            for (const void* record : records) {
                ++recordNumber_;
                try {
                    allSqlStatements.add(record);
                    if (recordNumber_ == 1 || recordNumber_ == records.size()) {
                        clog(QStringLiteral("记录的SQL %1/%2: ")
                                 .arg(recordNumber_)
                                 .arg(records.size()) +
                             QString::fromStdString(allSqlStatements.statement(recordNumber_ - 1)));
                    }
                } catch (const std::exception& error) {
                    clog(QStringLiteral("Error processing record %1: ").arg(recordNumber_) +
                         QString::fromUtf8(error.what()));
                    throw;
                }
            }
            try {
                allSqlStatements.apply(*db);
            } catch (const std::exception& error) {
                clog(QStringLiteral("Batch commit failed: ") + QString::fromUtf8(error.what()));
                throw;
            }
        });
    } catch (const std::exception& error) {
        dbHelperLogInsertFailure(error, recordNumber_, allSqlStatements);
        throw;
    }
}

std::string_view DBHelper::getTableName(const EntityClass& entry) {
    if (!entry.table) {
        throw std::runtime_error("Missing @DBTable annotation");
    }
    requireSqlIdentifier(entry.table->name);
    return entry.table->name;
}

std::string DBHelper::generateCreateTableSQL(const EntityClass& entry) {
    try {
        const std::string_view table = getTableName(entry);
        std::vector<std::string> definitions;
        std::vector<std::string> primaryKeys;
        for (const EntityField& field : entry.fields) {
            if (!field.dbColumn) {
                continue;
            }
            definitions.push_back(dbHelperDefinition(field));
            if (field.dbColumn->isPrimaryKey) {
                primaryKeys.emplace_back(field.columnName());
            }
        }
        std::string keyClause;
        for (const std::string& key : primaryKeys) {
            keyClause += (keyClause.empty() ? ", PRIMARY KEY (" : ", ") + key;
        }
        if (!keyClause.empty()) {
            keyClause += ")";
        }
        QStringList shownKeys;
        for (const std::string& key : primaryKeys) {
            shownKeys << QString::fromStdString(key);
        }
        clog(QStringLiteral("primaryKeys: [") + shownKeys.join(QStringLiteral(", ")) + u']');
        std::string sql = "CREATE TABLE " + std::string(table) + " (\n  ";
        for (size_t i = 0; i < definitions.size(); ++i) {
            sql += (i == 0 ? "" : ",\n    ") + definitions[i];
        }
        return sql + keyClause + "\n)\n";
    } catch (const std::exception& error) {
        clog(QStringLiteral("Error generating SQL: ") + QString::fromUtf8(error.what()));
        throw;
    }
}

bool DBHelper::tableExists(SqliteConnection& db, std::string_view table) {
    return !db.query("SELECT name FROM sqlite_master WHERE type='table' AND name=?",
                     {std::string(table)})
                .empty();
}

void DBHelper::upgradeTable(SqliteConnection& db, const EntityClass& entry) {
    try {
        const QString table = dbHelperText(getTableName(entry));
        clog(QStringLiteral("upgradeTable 检查表: ") + table);
        if (!tableExists(db, getTableName(entry))) {
            clog(QStringLiteral("upgradeTable 表 ") + table + QStringLiteral(" 不存在，创建新表"));
            const std::string sql = generateCreateTableSQL(entry);
            clog(QStringLiteral("upgradeTable 创建表 SQL: ") + QString::fromStdString(sql));
            db.execute(sql);
            clog(QStringLiteral("upgradeTable 表 ") + table + QStringLiteral(" 创建成功"));
            return;
        }
        const std::vector<std::string> missing = getModifiedColumns(db, entry);
        QStringList shown;
        for (const std::string& definition : missing) {
            shown << QString::fromStdString(definition);
        }
        clog(QStringLiteral("needAddColumns: [") + shown.join(QStringLiteral(", ")) + u']');
        for (const std::string& definition : missing) {
            clog(QStringLiteral("Adding column: ") + QString::fromStdString(definition));
            safeAddColumn(db, getTableName(entry), definition);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("Error upgrading table: ") + QString::fromUtf8(error.what()));
        throw;
    }
}

std::vector<std::string> DBHelper::getModifiedColumns(SqliteConnection& db,
                                                      const EntityClass& entry) {
    try {
        const std::string_view table = getTableName(entry);
        clog(QStringLiteral("获取 ") + dbHelperText(table) + QStringLiteral(" 的修改列"));
        std::vector<std::string> existing;
        for (const auto& row : db.query("PRAGMA table_info(" + std::string(table) + ")")) {
            existing.push_back(row.at("name").get<std::string>());
        }
        std::vector<std::string> missing;
        for (const EntityField& field : entry.fields) {
            if (field.dbColumn &&
                std::find(existing.begin(), existing.end(), field.columnName()) == existing.end()) {
                missing.push_back(dbHelperDefinition(field));
            }
        }
        return missing;
    } catch (const std::exception& error) {
        clog(QStringLiteral("获取修改的列失败: ") + QString::fromUtf8(error.what()));
        throw;
    }
}

void DBHelper::safeAddColumn(SqliteConnection& db, std::string_view table,
                             const std::string& definition) {
    try {
        requireSqlIdentifier(table);
        const auto blank = definition.find(' ');
        requireSqlIdentifier(std::string_view(definition).substr(0, blank));
        dbHelperRequireSqlType(blank == std::string::npos
                                   ? std::string_view()
                                   : std::string_view(definition).substr(blank + 1));
        db.execute("ALTER TABLE " + std::string(table) + " ADD COLUMN " + definition);
    } catch (const std::exception& error) {
        clog(QStringLiteral("Column may already exist: ") + QString::fromUtf8(error.what()));
    }
}

void DBHelper::clearTable(SqliteConnection& db, const EntityClass& entry) {
    db.execute("DELETE FROM " + std::string(getTableName(entry)));
}
