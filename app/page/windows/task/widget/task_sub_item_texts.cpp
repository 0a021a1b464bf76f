/*
 * Turns the numbers of a task and its sub-items into the wording, button state and progress a task
 * card shows. The functions keep no state and read optional fields with a default of 0, so
 * incomplete data still yields a text. The title is put together from the kind text, the cleaned
 * detail title and the target, and the percentage is derived from the progress share.
 */
#include "page/windows/task/widget/task_sub_item_texts.h"

#include <cmath>

#include <QDateTime>

#include <nlohmann/json.hpp>

#include "generated/json/base/dart_number.h"

namespace {

constexpr int64_t kVideoCourse = 50;
constexpr int64_t kCourseExamItem = 40;

}  // namespace

// Single values are matched first and the range 21 to 28 afterwards: 25 gives "发音训练", while 0, 29
// and 45 fall through to "未知任务".
QString TaskSubItemTexts::_getSubTypeText(int64_t subType) {
    switch (subType) {
        case 11:
            return QStringLiteral("快速测试");
        case 12:
            return QStringLiteral("全真测试");
        case 13:
            return QStringLiteral("考场模式");
        case 31:
        case 32:
            return QStringLiteral("强化训练");
        case kCourseExamItem:
            return QStringLiteral("考试单项");
        case 41:
            return QStringLiteral("单字测试");
        case 42:
            return QStringLiteral("词语测试");
        case 43:
            return QStringLiteral("短文朗读");
        case 44:
            return QStringLiteral("命题说话");
        case kVideoCourse:
            return QStringLiteral("视频课程");
        default:
            break;
    }
    if (subType >= 21 && subType <= 28) {
        return QStringLiteral("发音训练");
    }
    return QStringLiteral("未知任务");
}

// Sub-type 41 with a target count of 3 and one completion starts with "单字测试，" and ends with
// "（需完成3次，当前完成1次）".
QString TaskSubItemTexts::_getTaskTitle(const TaskDetailStudentTaskDetailList& item) {
    const int64_t subType = item.subType.value_or(0);
    if (subType == kVideoCourse) {
        return removeSubTitle(detailTitle(item));
    }
    const QString target =
        QStringLiteral("分数") + dart::doubleToString(item.targetScore.value_or(0)) +
        QStringLiteral("分以上（需完成") + QString::number(item.targetCount.value_or(0)) +
        QStringLiteral("次，当前完成") + QString::number(item.completeCount.value_or(0)) +
        QStringLiteral("次）");
    QString title = _getSubTypeText(subType) + QStringLiteral("，");
    if (subType == kCourseExamItem) {
        title += removeSubTitle(detailTitle(item)) + QStringLiteral("，");
    }
    return title + target;
}

// "a:b:c" gives "c" here and "a" in removeSubTitle(). A full-width colon does not split the text.
QString TaskSubItemTexts::removePrefix(const QString& text) {
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.mid(colon + 1);
}

QString TaskSubItemTexts::removeSubTitle(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.left(colon);
}

QString TaskSubItemTexts::detailTitle(const TaskDetailStudentTaskDetailList& item) {
    const nlohmann::ordered_json& title = item.detailTitle.json();
    if (title.is_null()) {
        return QString();
    }
    return QString::fromStdString(title.is_string() ? title.get<std::string>() : title.dump());
}

TaskSubItemTexts::ExerciseButton TaskSubItemTexts::exerciseButton(
    const TaskDetailStudentTaskDetailList& item, bool expired) {
    // Completion is tested before the deadline, so a finished item on an overdue task still reads
    // "已完成". With both counts absent, 0 >= 0 also counts as finished.
    if (item.completeCount.value_or(0) >= item.targetCount.value_or(0)) {
        return {QStringLiteral("已完成"), ButtonType::finish};
    }
    if (expired) {
        return {QStringLiteral("已逾期"), ButtonType::finish};
    }
    return {QStringLiteral("去完成"), ButtonType::complete};
}

double TaskSubItemTexts::progressShare(const TaskDetailEntity& task) {
    const auto& items = task.studentTaskDetailList;
    // Keeps the division below from having a zero divisor.
    if (!items || items->empty()) {
        return 0;
    }
    std::size_t done = 0;
    for (const TaskDetailStudentTaskDetailList& item : *items) {
        done += item.complete.value_or(0) == 1 ? 1 : 0;
    }
    return static_cast<double>(done) / static_cast<double>(items->size());
}

int TaskSubItemTexts::progressPercent(const TaskDetailEntity& task) {
    // Two of three sub-items done give 66.67, shown as 66.
    return static_cast<int>(std::trunc(progressShare(task) * 100));
}

QString TaskSubItemTexts::endTimeText(const TaskDetailEntity& task) {
    // The milliseconds are read in the local time zone, so the printed day depends on the
    // machine's zone. An end on 7 March 2025 reads "至25年3月7日截止".
    const QDateTime end = QDateTime::fromMSecsSinceEpoch(task.endTime.value_or(0));
    return QStringLiteral("至") + end.toString(QStringLiteral("yy年M月d日")) +
           QStringLiteral("截止");
}
