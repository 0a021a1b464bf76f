#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "database/app_database.h"

struct TrainData;

// The training totals of the logged-in user: at most one row, that user's.
class TrainDataDao {
public:
    explicit TrainDataDao(AppDatabase& database,
                          const ModelReflector& registry = ModelReflector::instance())
        : database_(database), registry_(registry) {}

    // The table of TrainData; empty (and logged) when the registry has none.
    QString getTableName() const;
    std::shared_ptr<SqliteConnection> getDb() { return database_.database(); }

    // The stored totals; none when nobody is logged in or nothing is stored. Database
    // failures are logged and rethrown.
    std::optional<TrainData> query();
    // Stores the totals under the logged-in user's id and drops every other user's row.
    // Whether a row was inserted or changed; false when neither the record nor the session
    // names a user. Database failures are logged and rethrown.
    bool update(TrainData data);

private:
    AppDatabase& database_;
    const ModelReflector& registry_;
};
