/*
 * Runs the exam rating sheet, from opening it to sending the rating. Taps on levels and remarks
 * change CustomTextFieldState, and the content then redraws its choices from that state. submit
 * checks the choice and the ids, posts the rating through the result provider and lets
 * reviewReplyOf turn the answer into a toast and a decision to close. Closing pops the route with
 * true, which completes the future from show.
 */
#include "page/exam/machine_exam/machine_result/widget/exam_bottom_review_sheet.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include <QPlainTextEdit>
#include <QPointer>

#include <nlohmann/json.hpp>

#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "generated/json/base/bounded_json.h"
#include "lib_base/route/navigator.h"
#include "lib_base/route/popup_route.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

namespace {

constexpr qreal kReviewCornerRadius = 16;
constexpr QRgb kReviewChipBorder = 0xFFE3E8E8;

}  // namespace

namespace exam_review {

std::vector<ReviewLevel> reviewLevels() {
    return review_sheet::satisfactionLevels();
}

ReviewReply reviewReplyOf(const QString& answer) {
    const nlohmann::ordered_json body =
        BoundedJson::tryParse<nlohmann::ordered_json>(answer.toStdString());
    if (!body.is_object()) {
        return {QStringLiteral("评价失败"), false};
    }
    const auto code = body.find("code");
    // A code that is missing or not an integer becomes 0 and takes the default branch, so "200"
    // sent as a string does not count as success.
    const int value = code != body.end() && code->is_number_integer() ? code->get<int>() : 0;
    switch (value) {
        case 200:
            return {QStringLiteral("评价成功"), true};
        case 501:
            return {QStringLiteral("参数不完整"), false};
        case 502:
            return {QStringLiteral("参数错误"), false};
        case 503:
            return {QStringLiteral("重复评价"), false};
        default:
            break;
    }
    const auto message = body.find("msg");
    if (message != body.end() && !message->is_null()) {
        // A message of another type is shown as its JSON text: {"code": 500, "msg": 42} gives
        // "42".
        return {message->is_string() ? QString::fromStdString(message->get<std::string>())
                                     : QString::fromStdString(message->dump()),
                false};
    }
    return {QStringLiteral("评价失败"), false};
}

// Asks the flags because `selectedLevelIndex` starts at 0 and so cannot tell "first level" from
// "none yet".
bool CustomTextFieldState::levelSelected() const {
    for (const ReviewLevel& level : levels) {
        if (level.isSelected) {
            return true;
        }
    }
    return false;
}

// `index` must be a valid position in `levels`, as it is not checked. The remark is reset because
// its index refers to the previous level's list, and clearing all flags first keeps at most one
// level selected.
void CustomTextFieldState::selectLevel(int index) {
    selectedLevelIndex = index;
    selectedRemarkIndex = -1;
    for (ReviewLevel& level : levels) {
        level.isSelected = false;
    }
    levels[static_cast<size_t>(index)].isSelected = true;
    labelList = levels[static_cast<size_t>(index)].labelList;
}

void CustomTextFieldState::selectRemark(int index) {
    selectedRemarkIndex = index;
}

CustomBottomSheetContent::CustomBottomSheetContent(QString scoreId, TaskSet& tasks, QWidget* parent)
    : ReviewSheetContent(tasks,
                         {QStringLiteral("你对本次测试结果满意吗？"),
                          QColor::fromRgba(kReviewChipBorder), 0, true, false},
                         parent),
      scoreId_(std::move(scoreId)),
      provider_(globalProvider().readNotifier(machineResultProvider)) {
    showChoices();
}

void CustomBottomSheetContent::showChoices() {
    showLevels(state_.levels);
    showChips(state_.labelList, state_.selectedRemarkIndex);
}

void CustomBottomSheetContent::levelTapped(int index) {
    state_.selectLevel(index);
    showChoices();
}

void CustomBottomSheetContent::chipTapped(int index) {
    state_.selectRemark(index);
    showChips(state_.labelList, state_.selectedRemarkIndex);
}

QCoro::Task<void> CustomBottomSheetContent::submit() {
    if (!state_.levelSelected()) {
        toastUtils().show(QStringLiteral("请选择满意度"));
        co_return;
    }
    // A second tap while the rating is on its way sends nothing. The flag drops again after the
    // answer, so a failed rating can be repeated.
    if (submitting_) {
        co_return;
    }
    const QString userId = UserUtil::user().userId;
    const int levelIndex = state_.selectedLevelIndex;
    const QStringList remarks = state_.levels[static_cast<size_t>(levelIndex)].labelList;
    const int remarkIndex = state_.selectedRemarkIndex;
    const QString remark =
        remarkIndex >= 0 && remarkIndex < remarks.size() ? remarks[remarkIndex] : QString();
    const QString tag = commentField()->toPlainText().trimmed();
    if (scoreId_.isEmpty() || userId.isEmpty() || levelIndex == -1) {
        toastUtils().show(QStringLiteral("参数错误"));
        co_return;
    }
    submitting_ = true;
    QPointer<CustomBottomSheetContent> self(this);
    // Starts as a failure, so an exception from the request leaves a failure toast and an open
    // sheet.
    ReviewReply reply{QStringLiteral("评价失败"), false};
    try {
        // The service counts levels from 1: the third level has index 2 and is sent as 3.
        auto pending = provider_.postAiPaperEvaluate(remark, levelIndex + 1, tag, scoreId_, userId);
        reply = reviewReplyOf(co_await std::move(pending));
    } catch (const std::exception& error) {
        clog(QStringLiteral("postAiPaperEvaluate error: ") + QString::fromUtf8(error.what()));
    }
    // The sheet may have been destroyed during the wait. The toast needs no member and is shown
    // either way, but `submitting_` and the route may be touched only after the check of `self`.
    toastUtils().show(reply.toast);
    if (!self) {
        co_return;
    }
    submitting_ = false;
    if (reply.closes) {
        Route::popIfCurrent(this, QVariant(true));
    }
}

}  // namespace exam_review

ExamReviewSheet::ExamReviewSheet(QString scoreId, TaskSet& tasks, QWidget* parent)
    : ReviewSheetFrame(new exam_review::CustomBottomSheetContent(std::move(scoreId), tasks), false,
                       kReviewCornerRadius, parent) {}

QFuture<QVariant> ExamReviewSheet::show(QWidget* context, QString scoreId, TaskSet& tasks) {
    Navigator* navigator = sheetEnclosingNavigator(context);
    // Checked before the sheet is created, so nothing is left to clean up when there is no
    // navigator to take it.
    if (!navigator) {
        clog(QStringLiteral("ExamReviewSheet: no navigator holds the context"));
        return QtFuture::makeReadyFuture(QVariant());
    }
    return navigator->push(std::make_unique<PopupRoute>(
        RouteSettings{QStringLiteral("ExamReviewSheet"), {}},
        new ExamReviewSheet(std::move(scoreId), tasks), bottomSheetRouteOptions(true)));
}
