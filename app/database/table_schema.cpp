#include "database/table_schema.h"

#include <algorithm>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "utils/clog.h"

namespace {

QString schemaText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void schemaRequireSqlType(std::string_view type) {
    if (type != "TEXT" && type != "INTEGER" && type != "REAL") {
        throw SqliteError("not a column type: '" + std::string(type) + "'");
    }
}

// "name TYPE" of a column, both checked.
std::string schemaDefinition(const EntityField& field) {
    requireSqlIdentifier(field.columnName());
    schemaRequireSqlType(field.dbColumn->type);
    return std::string(field.columnName()) + " " + std::string(field.dbColumn->type);
}

}  // namespace

std::string_view TableSchema::getTableName(const EntityClass& entry) {
    if (!entry.table) {
        throw std::runtime_error("Missing @DBTable annotation");
    }
    requireSqlIdentifier(entry.table->name);
    return entry.table->name;
}

std::string TableSchema::generateCreateTableSQL(const EntityClass& entry) {
    try {
        const std::string_view table = getTableName(entry);
        std::vector<std::string> definitions;
        std::vector<std::string> primaryKeys;
        for (const EntityField& field : entry.fields) {
            if (!field.dbColumn) {
                continue;
            }
            definitions.push_back(schemaDefinition(field));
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

bool TableSchema::tableExists(SqliteConnection& db, std::string_view table) {
    return !db.query("SELECT name FROM sqlite_master WHERE type='table' AND name=?",
                     {std::string(table)})
                .empty();
}

void TableSchema::upgradeTable(SqliteConnection& db, const EntityClass& entry) {
    try {
        const QString table = schemaText(getTableName(entry));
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

std::vector<std::string> TableSchema::getModifiedColumns(SqliteConnection& db,
                                                         const EntityClass& entry) {
    try {
        const std::string_view table = getTableName(entry);
        clog(QStringLiteral("获取 ") + schemaText(table) + QStringLiteral(" 的修改列"));
        std::vector<std::string> existing;
        for (const auto& row : db.query("PRAGMA table_info(" + std::string(table) + ")")) {
            existing.push_back(row.at("name").get<std::string>());
        }
        std::vector<std::string> missing;
        for (const EntityField& field : entry.fields) {
            if (field.dbColumn &&
                std::find(existing.begin(), existing.end(), field.columnName()) == existing.end()) {
                missing.push_back(schemaDefinition(field));
            }
        }
        return missing;
    } catch (const std::exception& error) {
        clog(QStringLiteral("获取修改的列失败: ") + QString::fromUtf8(error.what()));
        throw;
    }
}

void TableSchema::safeAddColumn(SqliteConnection& db, std::string_view table,
                                const std::string& definition) {
    try {
        requireSqlIdentifier(table);
        const auto blank = definition.find(' ');
        requireSqlIdentifier(std::string_view(definition).substr(0, blank));
        schemaRequireSqlType(blank == std::string::npos
                                 ? std::string_view()
                                 : std::string_view(definition).substr(blank + 1));
        db.execute("ALTER TABLE " + std::string(table) + " ADD COLUMN " + definition);
    } catch (const std::exception& error) {
        clog(QStringLiteral("Column may already exist: ") + QString::fromUtf8(error.what()));
    }
}

void TableSchema::clearTable(SqliteConnection& db, const EntityClass& entry) {
    db.execute("DELETE FROM " + std::string(getTableName(entry)));
}
