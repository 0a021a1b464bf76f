#include "database/db_helper.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "utils/clog.h"

namespace {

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
