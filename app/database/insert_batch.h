#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "database/entity_registry.h"
#include "database/sqlite_connection.h"

// The rows of one bulk insert into a record class's table: for each record its column fields
// that hold a value, kept as the values to bind. The statement text the log shows is built
// from them only when it is asked for.
class InsertBatch {
public:
    InsertBatch() = default;
    // Works out the class's columns once; a column whose name is not an SQL identifier is
    // logged and left out of every row.
    InsertBatch(const EntityClass& entry, std::string table);

    // Makes room for `records` rows, so that adding them does not move the values.
    void reserve(size_t records);
    // Adds the row of a record of the class. Throws std::runtime_error for a null record.
    void add(const void* record);
    size_t size() const { return rows_.size(); }
    // "Record n: " and the statement of the row at `index` (n = index + 1).
    std::string operator[](size_t index) const;
    // "INSERT OR REPLACE INTO table (columns) VALUES (values)" of the row at `index`, each
    // value as the log shows it: texts quoted with quotes doubled, NULL, numbers as JSON.
    std::string statement(size_t index) const;

    // Inserts every row, replacing a stored row with the same primary key; rows with the same
    // columns share one prepared statement.
    void apply(SqliteConnection& db) const;

private:
    // The columns a row has values for, and its values' place in values_.
    struct Row {
        size_t pattern;
        size_t firstValue;
    };

    std::string head(size_t pattern) const;
    size_t patternOf(const std::vector<bool>& present);

    const EntityClass* entry_ = nullptr;
    std::string table_;
    std::vector<std::string> columns_;  // empty where the column is left out
    std::vector<std::vector<bool>> patterns_;
    std::vector<size_t> patternSizes_;
    std::vector<Row> rows_;
    std::vector<ColumnValue> values_;
    // Reused from record to record.
    std::vector<ColumnValue> read_;
    std::vector<bool> present_;
};
