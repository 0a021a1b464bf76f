#pragma once

#include <string>
#include <vector>

#include <QString>

#include "database/app_database.h"

struct DyeWordPin;

// Reads the per-character marks of one paper, in the order they were added. Failures are
// logged and rethrown.
class DyeWordPinDao {
public:
    explicit DyeWordPinDao(AppDatabase& database,
                           const ModelReflector& registry = ModelReflector::instance())
        : database_(database), registry_(registry) {}

    bool isExist(const QString& paperId) const;
    std::vector<DyeWordPin> getDyeWordPinListByAiPaper(const QString& paperId) const;
    std::vector<DyeWordPin> getAllTrainWords(const QString& paperId) const;
    // The marks this training took out of the wrong words: `sub` not negative, `correct` 1.
    std::vector<DyeWordPin> getTrainWrongOut(const QString& paperId) const;
    // Marks of words of one to four characters with a colour digit 1 or 2.
    std::vector<DyeWordPin> getTrainInaccuracyWords(const QString& paperId) const;
    QString getTableName() const;

private:
    // The paper's marks under `condition`, with the query and count lines logged.
    std::vector<DyeWordPin> paperMarks(const QString& paperId, const std::string& condition,
                                       const std::string& suffix = std::string()) const;

    AppDatabase& database_;
    const ModelReflector& registry_;
};
