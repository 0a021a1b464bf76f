/*
 * Names the grade for a score and reads two advice texts ahead of their use.
 */
#include "utils/score_result/score_utils.h"

#include "utils/clog.h"
#include "utils/xml_utils.h"

// The limits rise, so each test needs only its upper bound: 86.9 is past 80 and stops below 87 as
// "二级乙等", while exactly 87 moves on to "二级甲等".
QString ScoreUtils::getRatingByScore(double score) {
    if (score < 60) {
        return QStringLiteral("不入级");
    }
    if (score < 70) {
        return QStringLiteral("三级乙等");
    }
    if (score < 80) {
        return QStringLiteral("三级甲等");
    }
    if (score < 87) {
        return QStringLiteral("二级乙等");
    }
    if (score < 92) {
        return QStringLiteral("二级甲等");
    }
    if (score < 97) {
        return QStringLiteral("一级乙等");
    }
    return QStringLiteral("一级甲等");
}

QCoro::Task<void> ScoreUtils::initScoreData() {
    const QString strings = QStringLiteral("assets/res/strings.xml");
    co_await XmlUtils::getXmlString(QStringLiteral("advice_total_simplify"), strings);
    co_await XmlUtils::getXmlString(QStringLiteral("advice_total"), strings);
    clog(QStringLiteral("123"));
}
