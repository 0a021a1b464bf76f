/*
 * Turns each question about stored papers into a WHERE clause with bound values, which queryPapers
 * runs on the shared connection and decodes row by row into AiPaper. The public methods wrap that
 * call in daoLogged, so a failure is logged under the method's own prefix before it reaches the
 * caller. The table name comes from the entity registry on each call. Lists whose clause has no
 * ORDER BY come back in whatever order SQLite yields.
 */
#include "database/ai_paper_dao.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "database/dao_support.h"
#include "entity/ai_paper.h"
#include "http/network_session.h"
#include "utils/clog.h"
#include "utils/date_time_utils.h"

using AiPaperDaoJson = nlohmann::ordered_json;

namespace {

constexpr int64_t aiPaperDaoMachineType = 0;
constexpr int64_t aiPaperDaoPracticeType = 1;
constexpr int64_t aiPaperDaoCompareType = 2;
constexpr int64_t aiPaperDaoDayMs = 86'400'000;

}  // namespace

QString AiPaperDao::getTableName() const {
    return daoTableName<AiPaper>(registry_, QStringLiteral("getAllAiPaper error: "));
}

// The clause is pasted into the SQL as it stands, so it must be fixed text with a ? for each
// outside value; the values bind in the order of those marks. It may carry ORDER BY and LIMIT
// after the condition.
std::vector<AiPaper> AiPaperDao::queryPapers(const std::string& clause,
                                             const std::vector<AiPaperDaoJson>& values) const {
    const std::string sql = "SELECT * FROM " + getTableName().toStdString() + " WHERE " + clause;
    std::vector<AiPaper> papers;
    for (const AiPaperDaoJson& row : database_.database()->query(sql, values)) {
        papers.push_back(AiPaper::fromRow(row));
    }
    return papers;
}

std::vector<std::vector<AiPaper>> AiPaperDao::getMachineAiPaperByWeek(const Clock& clock) const {
    clog(QStringLiteral("getMachineAiPaperByWeek"));
    // A signed-out user gets an outer list of length zero, whereas a signed-in one gets seven
    // lists even for a week without papers. Callers must check the size before indexing by day.
    if (networkSession().userId().isEmpty()) {
        clog(QStringLiteral("getMachineAiPaperByWeek need login"));
        return {};
    }
    return daoLogged(QStringLiteral("getMachineAiPaperByWeek error: "), [&] {
        const QDateTime now =
            QDateTime::fromMSecsSinceEpoch(DateTimeUtils::getNowTimeStamp(true, clock));
        const auto week = DateTimeUtils::getWeekStartAndEnd(now);
        const int64_t startMs = week.start.toMSecsSinceEpoch();
        // The range is half open: a paper stamped exactly at the week's end belongs to the next
        // week and is not fetched twice.
        const auto papers =
            queryPapers("type = ? AND timeStamp >= ? AND timeStamp < ?",
                        {aiPaperDaoMachineType, startMs, int64_t{week.end.toMSecsSinceEpoch()}});
        std::vector<std::vector<AiPaper>> days(7);
        for (const AiPaper& paper : papers) {
            // Whole 24-hour spans from Monday's midnight, truncated toward zero.
            const int64_t day = (paper.timeStamp.value_or(0) - startMs) / aiPaperDaoDayMs;
            // A paper 90,000,000 ms (25 hours) after the start gives 90,000,000 / 86,400,000 = 1,
            // the second list. The check keeps the index inside the seven lists whatever the span
            // of the week.
            if (day >= 0 && day < 7) {
                days[static_cast<size_t>(day)].push_back(paper);
            }
        }
        return days;
    });
}

std::vector<AiPaper> AiPaperDao::getMachineAiPaper() const {
    clog(QStringLiteral("getAll"));
    return daoLogged(QStringLiteral("getAll error: "),
                     [&] { return queryPapers("type = ?", {aiPaperDaoMachineType}); });
}

std::vector<AiPaper> AiPaperDao::getNormalExamAiPaperByContentId(const QString& contentId,
                                                                 bool onlyGetLastOne) const {
    clog(QStringLiteral("getAll :") + contentId);
    return daoLogged(QStringLiteral("getAll error: "), [&] {
        const std::string id = contentId.toStdString();
        // The flag changes the filter as well as the count: with it only practice papers qualify,
        // without it the type is not looked at.
        if (onlyGetLastOne) {
            return queryPapers("type = ? AND contentId = ? ORDER BY timeStamp DESC LIMIT 1",
                               {aiPaperDaoPracticeType, id});
        }
        return queryPapers("contentId = ? ORDER BY timeStamp DESC", {id});
    });
}

std::vector<AiPaper> AiPaperDao::getCompareAiPaper(int64_t testIndex) const {
    clog(QStringLiteral("getAll"));
    return daoLogged(QStringLiteral("getAll error: "), [&] {
        return queryPapers("type = ? AND testIndex = ?", {aiPaperDaoCompareType, testIndex});
    });
}

// The condition must hold exactly one ?, because testIndex is the only value bound. The ordering
// and the limit are the caller's to put in the condition.
std::vector<AiPaper> AiPaperDao::newestPapers(const std::string& condition,
                                              int64_t testIndex) const {
    clog(QStringLiteral("Querying table: ") + getTableName());
    auto papers = daoLogged(QStringLiteral("Error querying papers for aiPaper %1: ").arg(testIndex),
                            [&] { return queryPapers(condition, {testIndex}); });
    clog(QStringLiteral("Found %1 records for aiPaper: %2").arg(papers.size()).arg(testIndex));
    return papers;
}

std::vector<AiPaper> AiPaperDao::get5NewestCompareAiPaper(int64_t testIndex) const {
    // The 2 here and the 0 and 2 in the next method repeat the type constants above as text, so a
    // change to those constants must be made here too.
    return newestPapers("type = 2 AND testIndex = ? ORDER BY timeStamp DESC LIMIT 5", testIndex);
}

std::vector<AiPaper> AiPaperDao::getNewestMachineCompareDyeWordPins(int64_t testIndex) const {
    // Sorting and the limit apply to the combined set, so both results may be mock exams, or both
    // compare papers.
    return newestPapers("type = 0 OR (type = 2 AND testIndex = ?) ORDER BY timeStamp DESC LIMIT 2",
                        testIndex);
}

std::vector<AiPaper> AiPaperDao::getAiPaperById(const QString& id) const {
    clog(QStringLiteral("getAll id:") + id);
    return daoLogged(QStringLiteral("getAll error: "), [&] {
        const QString table = getTableName();
        // Asking first turns a table that does not exist into an empty result; the query itself
        // would fail and be logged and rethrown.
        if (!database_.isTableCreated(table.toStdString())) {
            clog(table + QStringLiteral(" isNotCreated"));
            return std::vector<AiPaper>();
        }
        return queryPapers("id = ?", {id.toStdString()});
    });
}

void AiPaperDao::deleteAiPaperByPaperId(const QString& id) const {
    daoLogged(QStringLiteral("delete error: "), [&] {
        database_.database()->execute(
            "DELETE FROM " + getTableName().toStdString() + " WHERE id = ?", {id.toStdString()});
    });
    // Reached only when the statement did not throw. An id that matches no row deletes nothing and
    // still arrives here.
    clog(QStringLiteral("deleteAiPaperByPaperId success: ") + id);
}
