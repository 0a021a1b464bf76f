#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "database/insert_batch.h"
#include "database/sqlite_connection.h"
#include "database/table_schema.h"

// The table statements of TableSchema and the one generic write path of the stored records.
class DBHelper : public TableSchema {
public:
    // Writes the records into their class's table of `database` in one transaction: all of them or,
    // when anything fails, none (the error is logged and rethrown). A row with the primary key of a
    // stored one replaces it whole; null fields stay NULL. Marks (DyeWordPin) are skipped when
    // the first record's paper has marks stored already, unless insertExistPaperIdDyeWordPin.
    template <typename R>
    static void insertAll(AppDatabase& database, const std::vector<R>& records,
                          bool insertExistPaperIdDyeWordPin = false,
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
    static void insertAll(AppDatabase& database, const std::vector<std::shared_ptr<R>>& records,
                          bool insertExistPaperIdDyeWordPin = false,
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
