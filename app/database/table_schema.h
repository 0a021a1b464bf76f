#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/entity_registry.h"
#include "database/sqlite_connection.h"

// Table statements from the stored records' annotations: the table name, CREATE TABLE, the
// columns an existing table lacks, and clearing. Every name put into SQL text comes from the
// compiled schema and is checked as an identifier; every value is bound.
class TableSchema {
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
};
