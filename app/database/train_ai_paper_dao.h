#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "database/app_database.h"

struct TrainAiPaper;

// The stored training papers: the record list, the last and the unfinished training, and the
// previous training of the same kind for comparing scores.
class TrainAiPaperDao {
public:
    explicit TrainAiPaperDao(AppDatabase& database,
                             const ModelReflector& registry = ModelReflector::instance())
        : database_(database), registry_(registry) {}

    // The table of TrainAiPaper; empty (and logged) when the registry has none.
    QString getTableName() const;

    // Newest first. Database failures are logged and rethrown.
    std::vector<TrainAiPaper> getAllTrainAiPaper();
    std::optional<TrainAiPaper> getLastTrainAiPaper1();
    // Empty when the table is missing.
    std::vector<TrainAiPaper> getTrainAiPaperById(const QString& id);
    // The newest unfinished basic training of the word type; none on any failure.
    std::optional<TrainAiPaper> getUnfinishedBasicTrainAiPaper(int64_t wordType);
    // The newest paper of the train type strictly older than `timeStamp` (ms).
    std::optional<TrainAiPaper> queryLastByTrainType(int64_t trainType, int64_t timeStamp);
    // The newest basic training with the same three score types strictly older than
    // `timeStamp` (ms).
    std::optional<TrainAiPaper> queryLastByScoreTypeMultiType(const QString& scoreType,
                                                              const QString& scoreSubType,
                                                              const QString& scoreMultiSubType,
                                                              int64_t timeStamp);
    // A failure is logged only.
    void deleteTrainAiPaper(const QString& id);

private:
    AppDatabase& database_;
    const ModelReflector& registry_;
};
