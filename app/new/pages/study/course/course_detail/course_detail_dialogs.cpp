/*
 * Builds the dialogs of a course's watching task and turns their buttons into answers or
 * callbacks. Two of them are coroutines that wait on a CourseDialogAnswer, which the dialog's
 * callbacks settle; the other two return at once and run the caller's function from a button.
 * Three dialogs are shown under a tag, and their buttons close them by that same tag, so the two
 * must stay equal.
 */
#include "new/pages/study/course/course_detail/course_detail_dialogs.h"

#include <memory>

#include <QCoroFuture>
#include <QFuture>
#include <QHBoxLayout>
#include <QPromise>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/desktop_shell_calls.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/image_item.h"
#include "widget/text/custom_text.h"

namespace course_detail_dialogs {

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace course_detail_dialogs_detail {

using SizeExtension::setWidth;

// The first answer settles the promise; later ones are ignored.
template <class T>
class CourseDialogAnswer {
public:
    // QPromise can only be moved, while std::function needs callables that can be copied. The
    // shared pointer lets each lambda hold a copy of this object, with all copies settling the
    // same promise.
    CourseDialogAnswer() : promise_(std::make_shared<QPromise<T>>()) { promise_->start(); }

    QFuture<T> future() const { return promise_->future(); }
    // Const, so that the copies captured by non-mutable lambdas can call it. The early return
    // matters because a button answers and then closes the dialog, which may answer again through
    // onDismiss.
    void answer(T value) const {
        if (promise_->future().isFinished()) {
            return;
        }
        promise_->addResult(std::move(value));
        promise_->finish();
    }

private:
    std::shared_ptr<QPromise<T>> promise_;
};

QWidget* courseDialogText(const QString& text, qreal size, int weight = font_config::kNormalWeight,
                          Qt::Alignment alignment = Qt::AlignLeft) {
    CustomText::Options look;
    look.softWrap = true;
    look.ellipsis = false;
    look.alignment = alignment;
    return new CustomText(text, font_config::textStyle(weight, size), look);
}

// Sets only the look and the labels; the callers add the callbacks for the buttons.
BaseDialogDesktopOptions courseQuestionOptions(const QString& positive, const QString& negative) {
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("提示");
    options.centerTitle = false;
    options.width = 320;
    options.showBottomAction = true;
    options.positiveLabel = positive;
    options.negativeLabel = negative;
    return options;
}

}  // namespace course_detail_dialogs_detail
using namespace course_detail_dialogs_detail;

QCoro::Task<bool> askToLeaveUnfinishedTask(QString leaveLabel) {
    const CourseDialogAnswer<bool> leave;
    BaseDialogDesktopOptions options = courseQuestionOptions(QStringLiteral("继续"), leaveLabel);
    // Each button answers before it dismisses. For the leave button, true is settled first and the
    // false from onDismiss is ignored; in the reverse order that false could win.
    options.onConfirm = [leave] {
        leave.answer(false);
        dismissDialog(kContinueTag);
    };
    options.onCancel = [leave] {
        leave.answer(true);
        dismissDialog(kContinueTag);
    };
    DialogOptions shown;
    shown.tag = kContinueTag;
    // Covers a close without a button. Without an answer here the coroutine would wait for ever.
    shown.onDismiss = [leave] { leave.answer(false); };
    showDialogKX(
        new BaseDialogDesktopBuilder(
            courseDialogText(QStringLiteral("您的课程任务暂未完成，是否继续学习？"), 14), options),
        shown);
    co_return co_await leave.future();
}

// The buttons are part of the body rather than of the dialog's options, so each has to dismiss the
// dialog itself.
void showSectionDoneDialog(std::function<void()> onNext) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(8)));
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/windows/cooperation_ic_accomplish@2x.png"),
                      setWidth(40), setWidth(40)),
        0, Qt::AlignHCenter);
    column->addWidget(courseDialogText(QStringLiteral("恭喜你，本小节任务达标"), 15,
                                       font_config::kMediumWeight, Qt::AlignHCenter));
    column->addWidget(
        courseDialogText(QStringLiteral("本节课程观看任务达标，请继续完成其他小节任务吧。"), 12,
                         font_config::kNormalWeight, Qt::AlignHCenter));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(qRound(setWidth(10)));
    buttons->addWidget(
        desktopDialogCancelButton(QStringLiteral("知道了"), [] { dismissDialog(kFinishTag); }));
    buttons->addWidget(
        desktopDialogConfirmButton(QStringLiteral("继续下一节"), [onNext = std::move(onNext)] {
            // The dialog is closed before onNext runs, so whatever onNext opens does not meet it.
            // An empty onNext just closes it.
            dismissDialog(kFinishTag);
            if (onNext) {
                onNext();
            }
        }));
    column->addSpacing(qRound(setWidth(8)));
    column->addLayout(buttons);
    BaseDialogDesktopOptions options;
    options.width = setWidth(240);
    DialogOptions shown;
    shown.tag = kFinishTag;
    showDialogKX(new BaseDialogDesktopBuilder(body, options), shown);
}

QCoro::Task<void> showRewardDialog(int points) {
    // The value carries no meaning; only the moment it is settled ends the wait.
    const CourseDialogAnswer<bool> closed;
    desktopShellCalls().showPointDialog(points, QStringLiteral("完成任务，获得积分奖励"),
                                        [closed] { closed.answer(true); });
    co_await closed.future();
}

void showUnfinishedTaskDialog(std::function<void()> onStart) {
    BaseDialogDesktopOptions options =
        courseQuestionOptions(QStringLiteral("开始"), QStringLiteral("取消"));
    // As with the next-section button, the dialog goes first and an empty onStart is allowed.
    options.onConfirm = [onStart = std::move(onStart)] {
        dismissDialog(kJumpTag);
        if (onStart) {
            onStart();
        }
    };
    DialogOptions shown;
    shown.tag = kJumpTag;
    showDialogKX(new BaseDialogDesktopBuilder(
                     courseDialogText(QStringLiteral("当前课程有任务待完成，是否开始完成任务"), 14),
                     options),
                 shown);
}

}  // namespace course_detail_dialogs
