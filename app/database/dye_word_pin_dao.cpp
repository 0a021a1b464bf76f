#include "database/dye_word_pin_dao.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "database/dao_support.h"
#include "entity/dye_word_pin.h"
#include "utils/clog.h"

QString DyeWordPinDao::getTableName() const {
    return daoTableName<DyeWordPin>(registry_, QStringLiteral("getAllAiPaper error: "));
}

std::vector<DyeWordPin> DyeWordPinDao::paperMarks(const QString& paperId,
                                                  const std::string& condition,
                                                  const std::string& suffix) const {
    const QString table = getTableName();
    clog(QStringLiteral("Querying table: ") + table);
    std::vector<DyeWordPin> marks;
    const std::string sql = "SELECT * FROM " + table.toStdString() + " WHERE " + condition + suffix;
    for (const auto& row : database_.database()->query(sql, {paperId.toStdString()})) {
        marks.push_back(DyeWordPin::fromJsonDB(row));
    }
    return marks;
}

bool DyeWordPinDao::isExist(const QString& paperId) const {
    const auto marks = daoLogged(QStringLiteral("isExist error: "),
                                 [&] { return paperMarks(paperId, "paperId = ?", " LIMIT 1"); });
    clog(QStringLiteral("Found %1 records for aiPaper: ").arg(marks.size()) + paperId);
    return !marks.empty();
}

std::vector<DyeWordPin> DyeWordPinDao::getDyeWordPinListByAiPaper(const QString& paperId) const {
    clog(QStringLiteral("getDyeWordPinListByAiPaper with aiPaper: ") + paperId);
    auto marks = daoLogged(QStringLiteral("getDyeWordPinListByAiPaper error: "),
                           [&] { return paperMarks(paperId, "paperId = ?"); });
    clog(QStringLiteral("Found %1 records for aiPaper: ").arg(marks.size()) + paperId);
    return marks;
}

std::vector<DyeWordPin> DyeWordPinDao::getAllTrainWords(const QString& paperId) const {
    clog(QStringLiteral("getAllTrainWords with paperId: ") + paperId);
    auto marks = daoLogged(QStringLiteral("getAllTrainWords error: "),
                           [&] { return paperMarks(paperId, "paperId = ?"); });
    clog(QStringLiteral("Found %1 records for aiPaper: ").arg(marks.size()) + paperId);
    return marks;
}

std::vector<DyeWordPin> DyeWordPinDao::getTrainWrongOut(const QString& paperId) const {
    clog(QStringLiteral("getTrainWrongOut with paperId: ") + paperId);
    auto marks = daoLogged(QStringLiteral("getTrainWrongOut error: "), [&] {
        return paperMarks(paperId, "paperId = ? and sub > -1 and correct = 1");
    });
    clog(QStringLiteral("Found %1 records for aiPaper: ").arg(marks.size()) + paperId);
    return marks;
}

std::vector<DyeWordPin> DyeWordPinDao::getTrainInaccuracyWords(const QString& paperId) const {
    clog(QStringLiteral("Fetching inaccuracy words for paperId: ") + paperId);
    auto marks = daoLogged(QStringLiteral("Error fetching inaccuracy words for paperId: ") +
                               paperId + QStringLiteral(", error: "),
                           [&] {
                               return paperMarks(paperId,
                                                 "LENGTH(word) IN (1, 2, 3, 4) AND paperId = ? AND "
                                                 "(dye LIKE '%2%' OR dye LIKE '%1%')");
                           });
    clog(QStringLiteral("Retrieved %1 records for paperId: ").arg(marks.size()) + paperId);
    return marks;
}
