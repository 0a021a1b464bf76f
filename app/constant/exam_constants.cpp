/*
 * Looks up a grade name in a fixed table by exact match and joins the picture's file name to a
 * shared asset folder.
 */
#include "constant/exam_constants.h"

#include <QHash>

std::optional<QString> examLevelBadge(const QString& gradeName) {
    static const QString folder = QStringLiteral("assets/image/machine_exam/result/");
    static const QHash<QString, QString> badges{
        {QStringLiteral("真人评测"), QStringLiteral("badge_text_review.png")},
        {QStringLiteral("无等级"), QStringLiteral("badge_text_no.png")},
        {QStringLiteral("不入级"), QStringLiteral("badge_text_no.png")},
        {QStringLiteral("三级乙等"), QStringLiteral("badge_text_sanyi.png")},
        {QStringLiteral("三级甲等"), QStringLiteral("badge_text_sanjia.png")},
        {QStringLiteral("二级乙等"), QStringLiteral("badge_text_eryi.png")},
        {QStringLiteral("二级甲等"), QStringLiteral("badge_text_erjia.png")},
        {QStringLiteral("一级乙等"), QStringLiteral("badge_text_yiyi.png")},
        {QStringLiteral("一级甲等"), QStringLiteral("badge_text_yijia.png")},
    };
    // 二级甲等 gives assets/image/machine_exam/result/badge_text_erjia.png. An unknown or empty name
    // gives nullopt, not a default picture, so the caller has to handle a missing badge.
    const auto it = badges.find(gradeName);
    if (it == badges.end()) {
        return std::nullopt;
    }
    return folder + *it;
}
