#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "database/app_database.h"

struct TestWord;

// The practised-word table: seeding it with words not yet stored.
class TestWordDao {
public:
    explicit TestWordDao(AppDatabase& database = AppDatabase::instance(),
                         const ModelReflector& registry = ModelReflector::instance())
        : database_(database), registry_(registry) {}

    // The table of TestWord; empty when the registry has none.
    QString getTableName() const;
    // Inserts each word's JSON form in one transaction, skipping words whose word and pinyin
    // are stored already; a word that fails is logged and skipped. The number inserted.
    int64_t batchInsertIgnore(const std::vector<TestWord>& words);

private:
    AppDatabase& database_;
    const ModelReflector& registry_;
};
