#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "database/app_database.h"

struct WrongWord;

// The wrong-word retest sets; a paper's newest set (the highest id) is the one in use.
// Database failures are logged and rethrown.
class WrongWordDao {
public:
    explicit WrongWordDao(AppDatabase& database,
                          const ModelReflector& registry = ModelReflector::instance())
        : database_(database), registry_(registry) {}

    // The table of WrongWord; empty (and logged) when the registry has none.
    QString getTableName() const;

    // Stores the set, replacing a stored set of the same id; a set without an id gets the
    // next free one. The row id of the stored set.
    int64_t insertWrongWord(const WrongWord& set);
    // The number of rows changed; -1 when the set has no id.
    int64_t updateWrongWord(const WrongWord& set);
    std::optional<WrongWord> getWrongWordById(int64_t id);
    // At most the paper's newest set.
    std::vector<WrongWord> getWrongWordByAiPaperId(const QString& aiPaperId);

private:
    AppDatabase& database_;
    const ModelReflector& registry_;
};
