#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "database/insert_batch.h"
#include "database/sqlite_connection.h"

// Table statements from the stored records' annotations: the table name, CREATE TABLE, the
// columns an existing table lacks, and clearing. Every name put into SQL text comes from the
// compiled schema and is checked as an identifier; every value is bound.
class DBHelper {
public:
    // The class's table name; throws std::runtime_error "Missing @DBTable annotation".
    static std::string_view getTableName(const EntityClass& entry);
    template <typename R>
    static std::string_view getTableName(const ModelReflector& registry) {
        return getTableName(registry.classFor<R>());
    }

    static std::string generateCreateTableSQL(const EntityClass& entry);
    // Creates the class's table when it is missing, else adds the columns it lacks.
    static void upgradeTable(SqliteConnection& db, const EntityClass& entry);
    // "name TYPE" of every declared column the table lacks, in declaration order.
    static std::vector<std::string> getModifiedColumns(SqliteConnection& db,
                                                       const EntityClass& entry);
    // Adds one column; a failure is logged and swallowed, so the other columns are still tried.
    static void safeAddColumn(SqliteConnection& db, std::string_view table,
                              const std::string& definition);
    // Deletes every row of the class's table.
    static void clearTable(SqliteConnection& db, const EntityClass& entry);
    // Whether the file holds a table of that name.
    static bool tableExists(SqliteConnection& db, std::string_view table);

    // Writes the records into their class's table in one transaction: all of them or, when
    // anything fails, none (the error is logged and rethrown). A row with the primary key of a
    // stored one replaces it whole; null fields stay NULL. Marks (DyeWordPin) are skipped when
    // the first record's paper has marks stored already, unless insertExistPaperIdDyeWordPin.
    template <typename R>
    static void insertAll(const std::vector<R>& records, bool insertExistPaperIdDyeWordPin = false,
                          AppDatabase& database = AppDatabase::instance(),
                          const ModelReflector& registry = ModelReflector::instance()) {
        if (records.empty()) {
            return;
        }
        std::vector<const void*> items;
        items.reserve(records.size());
        for (const R& record : records) {
            items.push_back(&record);
        }
        insertRecords(registry.classFor<R>(), items, insertExistPaperIdDyeWordPin, database);
    }
    template <typename R>
    static void insertAll(const std::vector<std::shared_ptr<R>>& records,
                          bool insertExistPaperIdDyeWordPin = false,
                          AppDatabase& database = AppDatabase::instance(),
                          const ModelReflector& registry = ModelReflector::instance()) {
        if (records.empty()) {
            return;
        }
        std::vector<const void*> items;
        items.reserve(records.size());
        for (const std::shared_ptr<R>& record : records) {
            items.push_back(record.get());
        }
        insertRecords(registry.classFor<R>(), items, insertExistPaperIdDyeWordPin, database);
    }

    // "Record n: statement" of each record reached by the latest call that had records
    // (allSqlStatements[n - 1]); for the log only, shared by all calls.
    static InsertBatch allSqlStatements;

private:
    static void insertRecords(const EntityClass& entry, const std::vector<const void*>& records,
                              bool insertExistPaperIdDyeWordPin, AppDatabase& database);
    // The running record number of the latest call, for the failure log.
    static size_t recordNumber_;
};
