#include "database/db_helper.h"

#include <map>

#include <nlohmann/json.hpp>

#include "utils/clog.h"

namespace {

QString dbHelperText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// One row to insert: its columns and their values, in declaration order.
struct DbHelperRow {
    std::string columns;
    std::string shownValues;
    std::vector<nlohmann::ordered_json> values;
};

// A value as it is shown in the logged statement text.
std::string dbHelperShownValue(const nlohmann::ordered_json& value) {
    if (value.is_null()) {
        return "NULL";
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "1" : "0";
    }
    if (!value.is_string()) {
        return value.dump();
    }
    std::string quoted = "'";
    for (const char c : value.get_ref<const std::string&>()) {
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return quoted + "'";
}

// The stored columns of a record whose values are not null; a field that cannot be read is
// logged and left out.
DbHelperRow dbHelperRowOf(const EntityClass& entry, const void* record) {
    if (!record) {
        throw std::runtime_error("the record is null");
    }
    DbHelperRow row;
    for (const EntityField& field : entry.fields) {
        if (!field.dbColumn) {
            continue;
        }
        try {
            const std::optional<nlohmann::ordered_json> value =
                entry.readMember(record, field.name);
            if (!value || value->is_null()) {
                continue;
            }
            requireSqlIdentifier(field.columnName());
            const char* separator = row.values.empty() ? "" : ", ";
            row.columns += separator + std::string(field.columnName());
            row.shownValues += separator + dbHelperShownValue(*value);
            row.values.push_back(*value);
        } catch (const std::exception& error) {
            clog(QStringLiteral("Error processing field ") + dbHelperText(field.name) +
                 QStringLiteral(": ") + QString::fromUtf8(error.what()));
        }
    }
    return row;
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

using DbHelperBatch = std::vector<std::pair<std::string, std::vector<nlohmann::ordered_json>>>;

// Runs the batch's inserts; rows with the same columns share one prepared statement.
void dbHelperApplyBatch(SqliteConnection& db, const DbHelperBatch& batch) {
    try {
        std::map<std::string, SqliteStatement> prepared;
        for (const auto& [sql, values] : batch) {
            auto found = prepared.find(sql);
            if (found == prepared.end()) {
                found = prepared.emplace(sql, db.prepare(sql)).first;
            }
            found->second.bind(values);
            while (found->second.step()) {
            }
            found->second.reset();
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("Batch commit failed: ") + QString::fromUtf8(error.what()));
        throw;
    }
}

void dbHelperLogInsertFailure(const std::exception& error, size_t n,
                              const std::vector<std::string>& statements) {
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

std::vector<std::string> DBHelper::allSqlStatements;
size_t DBHelper::recordNumber_ = 0;

void DBHelper::insertRecords(const EntityClass& entry, const std::vector<const void*>& records,
                             bool insertExistPaperIdDyeWordPin, AppDatabase& database) {
    allSqlStatements.clear();
    recordNumber_ = 0;
    try {
        auto db = database.database();
        db->transaction([&] {
            if (entry.name == "DyeWordPin" && !insertExistPaperIdDyeWordPin &&
                dbHelperPaperHasMarks(*db, entry, records.front())) {
                return;
            }
            const std::string table(getTableName(entry));
            DbHelperBatch batch;
            batch.reserve(records.size());
            for (const void* record : records) {
                ++recordNumber_;
                try {
                    DbHelperRow row = dbHelperRowOf(entry, record);
                    const std::string head =
                        "INSERT OR REPLACE INTO " + table + " (" + row.columns + ") VALUES (";
                    const std::string statement = head + row.shownValues + ")";
                    allSqlStatements.push_back("Record " + std::to_string(recordNumber_) + ": " +
                                               statement);
                    if (recordNumber_ == 1 || recordNumber_ == records.size()) {
                        clog(QStringLiteral("记录的SQL %1/%2: ")
                                 .arg(recordNumber_)
                                 .arg(records.size()) +
                             QString::fromStdString(statement));
                    }
                    std::string marks;
                    for (size_t i = 0; i < row.values.size(); ++i) {
                        marks += i == 0 ? "?" : ", ?";
                    }
                    batch.emplace_back(head + marks + ")", std::move(row.values));
                } catch (const std::exception& error) {
                    clog(QStringLiteral("Error processing record %1: ").arg(recordNumber_) +
                         QString::fromUtf8(error.what()));
                    throw;
                }
            }
            dbHelperApplyBatch(*db, batch);
        });
    } catch (const std::exception& error) {
        dbHelperLogInsertFailure(error, recordNumber_, allSqlStatements);
        throw;
    }
}
