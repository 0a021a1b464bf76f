/*
 * Maps grades to badge pictures; the lookup takes its table as a parameter, so a caller can pass
 * its own or the one built here.
 */
#include "constant/exam_grade_images.h"

namespace {

// Serves both as a table value and as the fallback of examGradeBadge, so a change here shows in
// both.
const QString kLowestGradeBadge =
    QStringLiteral("assets/image/machine_exam/result/examgrade_img_3yi.png");

}  // namespace

const std::map<QString, QString>& examGradeImageTable() {
    static const std::map<QString, QString> table = {
        {QStringLiteral("无等级"), kLowestGradeBadge},
        {QStringLiteral("三级乙等"), kLowestGradeBadge},
        {QStringLiteral("三级甲等"),
         QStringLiteral("assets/image/machine_exam/result/examgrade_img_3jia.png")},
        {QStringLiteral("二级乙等"),
         QStringLiteral("assets/image/machine_exam/result/examgrade_img_2yi.png")},
        {QStringLiteral("二级甲等"),
         QStringLiteral("assets/image/machine_exam/result/examgrade_img_2jia.png")},
        {QStringLiteral("一级乙等"),
         QStringLiteral("assets/image/machine_exam/result/examgrade_img_1yi.png")},
        {QStringLiteral("一级甲等"),
         QStringLiteral("assets/image/machine_exam/result/examgrade_img_1jia.png")},
    };
    return table;
}

// 不入级 is not in the built-in table and so gets examgrade_img_3yi.png; with an empty map every
// grade gets that picture.
QString examGradeBadge(const std::map<QString, QString>& images, const QString& grade) {
    const auto badge = images.find(grade);
    return badge == images.end() ? kLowestGradeBadge : badge->second;
}
