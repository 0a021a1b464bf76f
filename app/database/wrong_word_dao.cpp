/*
 * Stores and fetches wrong-word retest sets, turning a WrongWord into a row with toRow on the way
 * in and back with fromRow on the way out. The methods share one pattern: log the start, resolve
 * the table name, run one daoRows call, and on an exception log it and pass it on. No state is
 * kept between calls, so the connection and the table name are looked up afresh each time.
 */
#include "database/wrong_word_dao.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "database/dao_rows.h"
#include "database/dao_support.h"
#include "database/db_helper.h"
#include "entity/wrong_word.h"
#include "utils/clog.h"

namespace {

// what() is decoded as UTF-8, so non-ASCII text in a database message stays readable in the log.
QString wrongWordDaoErrorText(const char* context, const std::exception& error) {
    return QString::fromUtf8(context) + QString::fromUtf8(error.what());
}

QString wrongWordDaoIdText(const std::optional<int64_t>& id) {
    return id ? QString::number(*id) : QStringLiteral("null");
}

// "<id> , <paper id>", absent values written as null.
QString wrongWordDaoKeyText(const WrongWord& set) {
    // A set with id 7 and no paper logs as "7 , null", so a first insert can be told from a
    // replacement by its leading null.
    return wrongWordDaoIdText(set.id) + QStringLiteral(" , ") +
           set.aiPaperId.value_or(QStringLiteral("null"));
}

}  // namespace

QString WrongWordDao::getTableName() const {
    return daoTableName<WrongWord>(registry_, QStringLiteral("getTableName error: "));
}

int64_t WrongWordDao::insertWrongWord(const WrongWord& set) {
    clog(QStringLiteral("insertWrongWord start ----- ") + wrongWordDaoKeyText(set));
    try {
        const int64_t rowId = daoRows::insertOrReplace(*database_.database(),
                                                       getTableName().toStdString(), set.toRow());
        clog(QStringLiteral("insertWrongWord success ") + wrongWordDaoKeyText(set) +
             QStringLiteral(" , ") + QString::number(rowId));
        // This is the id the database gave the row; set is const and keeps its own id, so a caller
        // that inserted without an id must take it from here.
        return rowId;
    } catch (const std::exception& error) {
        clog(wrongWordDaoErrorText("insertWrongWord error: ", error));
        throw;
    }
}

int64_t WrongWordDao::updateWrongWord(const WrongWord& set) {
    clog(QStringLiteral("updateWrongWord start ----- ") + wrongWordDaoKeyText(set));
    // Without an id the condition below would have nothing to bind. The test is for absence, so an
    // id of 0 still goes to the database, and -1 stays distinct from 0, which means that no row
    // matched.
    if (!set.id) {
        clog(QStringLiteral("updateWrongWord error: id is null"));
        return -1;
    }
    try {
        return daoRows::updateOrReplace(*database_.database(), getTableName().toStdString(),
                                        set.toRow(), "id = ?", {*set.id});
    } catch (const std::exception& error) {
        clog(wrongWordDaoErrorText("updateWrongWord error: ", error));
        throw;
    }
}

std::optional<WrongWord> WrongWordDao::getWrongWordById(int64_t id) {
    clog(QStringLiteral("getWrongWordById start ----- ") + QString::number(id));
    try {
        const auto rows = daoRows::select(*database_.database(), getTableName().toStdString(),
                                          {.where = "id = ?", .values = {id}, .limit = 1});
        // An unknown id is an ordinary result and gives nullopt; exceptions are left for database
        // failures.
        if (rows.empty()) {
            return std::nullopt;
        }
        return WrongWord::fromRow(rows.front());
    } catch (const std::exception& error) {
        clog(wrongWordDaoErrorText("getWrongWordById error: ", error));
        throw;
    }
}

std::vector<WrongWord> WrongWordDao::getWrongWordByAiPaperId(const QString& aiPaperId) {
    clog(QStringLiteral("getWrongWordByAiPaperId start ----- ") + aiPaperId);
    try {
        std::vector<WrongWord> sets;
        // Descending order with a limit of 1 makes the database pick the newest set: with sets 4
        // and 9 stored for a paper, only 9 comes back. The vector therefore holds one set or none,
        // and an unknown paper gives an empty one.
        for (const nlohmann::ordered_json& row :
             daoRows::select(*database_.database(), getTableName().toStdString(),
                             {.where = "aiPaperId = ?",
                             .values = {aiPaperId.toStdString()},
                             .orderBy = "id DESC",
                             .limit = 1})) {
            sets.push_back(WrongWord::fromRow(row));
        }
        clog(QStringLiteral("getWrongWordByAiPaperId ") + QString::number(sets.size()));
        return sets;
    } catch (const std::exception& error) {
        clog(wrongWordDaoErrorText("getWrongWordByAiPaperId error: ", error));
        throw;
    }
}
