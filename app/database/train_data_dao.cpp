/*
 * Keeps the training totals in a table that update narrows to one user's row before it writes.
 * Both public operations take the user from networkSession, resolve the table through the registry
 * on each call and leave the SQL to daoRows. query then reads back the single row that update left
 * behind, without a user condition of its own.
 */
#include "database/train_data_dao.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "database/dao_rows.h"
#include "database/dao_support.h"
#include "database/db_helper.h"
#include "entity/train_data.h"
#include "http/network_session.h"
#include "utils/clog.h"

QString TrainDataDao::getTableName() const {
    return daoTableName<TrainData>(registry_, QStringLiteral("getAllAiPaper error: "));
}

std::optional<TrainData> TrainDataDao::query() {
    if (networkSession().userId().isEmpty()) {
        clog(QStringLiteral("query need login"));
        return std::nullopt;
    }
    try {
        const auto rows = daoRows::select(*getDb(), getTableName().toStdString(), {.limit = 1});
        if (rows.empty()) {
            return std::nullopt;
        }
        return TrainData::fromRow(rows.front());
    } catch (const std::exception& error) {
        clog(QStringLiteral("query error: ") + QString::fromUtf8(error.what()));
        throw;
    }
}

bool TrainDataDao::update(TrainData data) {
    const QString loggedInUserId = networkSession().userId();
    clog(QStringLiteral("updateTrainData userId ") + data.userId.value_or(QStringLiteral("null")) +
         QStringLiteral(" ,") + loggedInUserId + QStringLiteral(", "));
    if (data.userId.value_or(QString()).isEmpty() && loggedInUserId.isEmpty()) {
        clog(QStringLiteral("updateTrainData userId isError break"));
        return false;
    }
    // The session's id replaces the one in the record, so the userId lookup below finds this row
    // again next time. data is a by-value copy, so the caller's record keeps its own id.
    data.userId = loggedInUserId;
    try {
        // Holding the shared pointer keeps one connection for the delete, the lookup and the
        // write.
        auto db = getDb();
        const std::string table = getTableName().toStdString();
        const std::vector<nlohmann::ordered_json> user{loggedInUserId.toStdString()};
        // Other users' rows have to go first, because the update at the end carries no condition
        // that would spare them.
        const int64_t deleted = daoRows::remove(*db, table, "userId != ?", user);
        if (deleted > 0) {
            clog(QStringLiteral("updateTrainData Deleted %1 records with non-current userId")
                     .arg(deleted));
        }
        if (daoRows::select(*db, table, {.where = "userId = ?", .values = user}).empty()) {
            // The insert answers with a row id and the update with a count of changed rows; both
            // are read as success when above 0.
            return daoRows::insertOrReplace(*db, table, data.toRow()) > 0;
        }
        // Only this user's row is left after the delete.
        return daoRows::updateOrReplace(*db, table, data.toRow()) > 0;
    } catch (const std::exception& error) {
        clog(QStringLiteral("updateTrainData error: ") + QString::fromUtf8(error.what()));
        throw;
    }
}
