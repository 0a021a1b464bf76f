/*
 * Reads and deletes stored training papers through the daoRows helpers, turning each JSON row into
 * a TrainAiPaper by way of two local converters, one for lists and one for a single newest row.
 * The methods look the table name up again on each call and share no state beyond the database and
 * registry references. They differ in how a database failure ends: most queries log and rethrow,
 * while the unfinished lookup and the delete log and carry on.
 */
#include "database/train_ai_paper_dao.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "database/dao_rows.h"
#include "database/dao_support.h"
#include "database/db_helper.h"
#include "entity/train_ai_paper.h"
#include "utils/clog.h"

namespace {

QString trainAiPaperDaoError(const char* context, const std::exception& error) {
    return QString::fromUtf8(context) + QString::fromUtf8(error.what());
}

// Keeps the row order, so the sorting done in SQL reaches the caller unchanged. An exception from
// one row's conversion abandons the whole list.
std::vector<TrainAiPaper> trainAiPapersOf(const std::vector<nlohmann::ordered_json>& rows) {
    std::vector<TrainAiPaper> papers;
    papers.reserve(rows.size());
    for (const nlohmann::ordered_json& row : rows) {
        papers.push_back(TrainAiPaper::fromRow(row));
    }
    return papers;
}

// No row is a normal result here, not an error. The first row is the newest only because the
// callers sort by timeStamp descending.
std::optional<TrainAiPaper> firstTrainAiPaperOf(const std::vector<nlohmann::ordered_json>& rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    return TrainAiPaper::fromRow(rows.front());
}

}  // namespace

QString TrainAiPaperDao::getTableName() const {
    // The prefix is the same whichever method asked for the name, so it doesn't identify the
    // failing query.
    return daoTableName<TrainAiPaper>(registry_, QStringLiteral("getAllAiPaper error: "));
}

std::vector<TrainAiPaper> TrainAiPaperDao::getAllTrainAiPaper() {
    clog(QStringLiteral("getAll"));
    try {
        return trainAiPapersOf(daoRows::select(*database_.database(), getTableName().toStdString(),
                                               {.orderBy = "timeStamp DESC"}));
    } catch (const std::exception& error) {
        clog(trainAiPaperDaoError("getAll error: ", error));
        throw;
    }
}

std::optional<TrainAiPaper> TrainAiPaperDao::getLastTrainAiPaper1() {
    try {
        // When two papers share the highest timeStamp, SQL leaves open which of them comes back.
        return firstTrainAiPaperOf(daoRows::select(*database_.database(),
                                                   getTableName().toStdString(),
                                                   {.orderBy = "timeStamp DESC", .limit = 1}));
    } catch (const std::exception& error) {
        clog(trainAiPaperDaoError("getLastTrainAiPaper error: ", error));
        throw;
    }
}

std::vector<TrainAiPaper> TrainAiPaperDao::getTrainAiPaperById(const QString& id) {
    const std::string table = getTableName().toStdString();
    // This check and the name lookup sit before the try block, so an exception from either reaches
    // the caller without the log line below.
    if (!database_.isTableCreated(table)) {
        clog(QString::fromStdString(table) + QStringLiteral(" isNotCreated"));
        return {};
    }
    try {
        return trainAiPapersOf(daoRows::select(
            *database_.database(), table,
            {.where = "id = ?", .values = {id.toStdString()}, .orderBy = "timeStamp DESC"}));
    } catch (const std::exception& error) {
        clog(trainAiPaperDaoError("getTrainAiPaperById error: ", error));
        throw;
    }
}

std::optional<TrainAiPaper> TrainAiPaperDao::getUnfinishedBasicTrainAiPaper(int64_t wordType) {
    try {
        const std::string table = getTableName().toStdString();
        if (!database_.isTableCreated(table)) {
            // The caller gets the same empty result for a missing table, no matching paper and a
            // caught exception.
            return std::nullopt;
        }
        return firstTrainAiPaperOf(
            daoRows::select(*database_.database(), table,
                            {.where = "localState = 1 AND trainType = 1 AND wordType = ?",
                             .values = {wordType},
                             .orderBy = "timeStamp DESC",
                             .limit = 1}));
    } catch (const std::exception& error) {
        clog(trainAiPaperDaoError("getUnfinishedTrainAiPaper error: ", error));
        return std::nullopt;
    }
}

std::optional<TrainAiPaper> TrainAiPaperDao::queryLastByTrainType(int64_t trainType,
                                                                  int64_t timeStamp) {
    try {
        // The values bind by position, so timeStamp comes first although it is the second
        // parameter. Both are int64_t, so a swap would still compile. With papers of one type at
        // 100, 200 and 300, passing 200 returns the one at 100, so a paper's own time never finds
        // itself.
        return firstTrainAiPaperOf(daoRows::select(*database_.database(),
                                                   getTableName().toStdString(),
                                                   {.where = "timeStamp < ? AND trainType = ?",
                                                    .values = {timeStamp, trainType},
                                                    .orderBy = "timeStamp DESC",
                                                    .limit = 1}));
    } catch (const std::exception& error) {
        clog(trainAiPaperDaoError("queryLastByTrainType error: ", error));
        throw;
    }
}

std::optional<TrainAiPaper> TrainAiPaperDao::queryLastByScoreTypeMultiType(
    const QString& scoreType, const QString& scoreSubType, const QString& scoreMultiSubType,
    int64_t timeStamp) {
    try {
        // The four values must stay in the order of the placeholders. SQL equality doesn't match
        // NULL, so a paper with NULL in one of the score columns is never returned.
        return firstTrainAiPaperOf(
            daoRows::select(*database_.database(), getTableName().toStdString(),
                            {.where = "trainType = 1 AND scoreType = ? AND scoreSubType = ? AND "
                                      "scoreMultiSubType = ? AND timeStamp < ?",
                             .values = {scoreType.toStdString(), scoreSubType.toStdString(),
                                        scoreMultiSubType.toStdString(), timeStamp},
                             .orderBy = "timeStamp DESC",
                             .limit = 1}));
    } catch (const std::exception& error) {
        clog(trainAiPaperDaoError("queryLastByScoreType error: ", error));
        throw;
    }
}

// Nothing is returned or thrown for a caught failure, so a caller that must know whether the paper
// is gone has to query for it again.
void TrainAiPaperDao::deleteTrainAiPaper(const QString& id) {
    try {
        daoRows::remove(*database_.database(), getTableName().toStdString(), "id = ?",
                        {id.toStdString()});
    } catch (const std::exception& error) {
        clog(trainAiPaperDaoError("delete error: ", error));
    }
}
